/*
 * Adds a back button to a model page; a click on it has UiDriverManager switch to page 300.
 */
#include "MainPageModelBrowseSearch.h"
#include "My_button.h"
#include "UiDriverManager.h"

MainPageModelBrowseSearch::MainPageModelBrowseSearch(int pageId, QWidget* parent)
    : MainPageModelBrowse(pageId, parent) {
    m_backButton = new My_button(2, this);
    m_backButton->setObjectName(QStringLiteral("btnReturnIndex"));
    m_backButton->SetImageFile(QStringLiteral(":/images/kiv/mini/btn_back.png"));
    // In no layout, so it keeps this place when the page is resized; raised over what the base
    // constructor built.
    m_backButton->move(10, 10);
    m_backButton->raise();
    connect(m_backButton, &My_button::clicked, this, &MainPageModelBrowseSearch::Slot_BtnReturnIndexClicked);
}

void MainPageModelBrowseSearch::Slot_BtnReturnIndexClicked() {
    UiDriverManager::Instance()->Slot_TopBar_TabNavigation_Switch(300);
}
