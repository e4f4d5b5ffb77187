#pragma once

#include "IF_SelectPagesBar.h"

// The page bar of the Generic edition: text cells on a light bar.
class SelectPagesBar : public IF_SelectPagesBar {
    Q_OBJECT
public:
    SelectPagesBar(int id, int groupSize, QWidget* parent = nullptr);

    IF_SelectPagesBar_Item* CreateItem() override;
};
