#pragma once

#include "IF_SelectPagesBar.h"

// The page bar of the Interior edition: picture cells on a dark picture bar.
class IntSelectPagesBar : public IF_SelectPagesBar {
    Q_OBJECT
public:
    IntSelectPagesBar(int id, int groupSize, QWidget* parent = nullptr);

    IF_SelectPagesBar_Item* CreateItem() override;
};
