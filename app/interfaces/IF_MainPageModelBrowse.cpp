#include "IF_MainPageModelBrowse.h"
#include "UiDriverManager.h"

IF_MainPageModelBrowse::IF_MainPageModelBrowse(QWidget* parent, int pageId)
    : QWidget(parent), m_pageId(pageId) {
    UiDriverManager::Instance()->RegisterPage(this, pageId);
}
