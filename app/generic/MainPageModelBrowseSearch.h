#pragma once

#include "MainPageModelBrowse.h"

class My_button;

// The keyword search result page (312): a model page with a back button over the frame's top-left corner that
// leads to the album index (300).
class MainPageModelBrowseSearch : public MainPageModelBrowse {
    Q_OBJECT
public:
    MainPageModelBrowseSearch(int pageId, QWidget* parent);

public slots:
    void Slot_BtnReturnIndexClicked();

private:
    My_button* m_backButton = nullptr;
};
