/*
 * Sets up an Interior model page under an object name that carries its page id, and has
 * IF_WidgetMaker make the browse frame by name, so this code needs no header of the frame's class.
 */
#include "IntMainPageModelBrowse.h"
#include "IF_WidgetMaker.h"
#include "InteriorResources.h"
#include "UiHelpers.h"

IntMainPageModelBrowse::IntMainPageModelBrowse(int pageId, QWidget* parent)
    : IF_MainPageModelBrowse(nullptr, pageId), m_parent(parent) {
    InitInteriorImages();
    setObjectName(QStringLiteral("IntMainPageModelBrowse_%1").arg(pageId));
    InitUi();
    SetBackgroundImage(this, QStringLiteral(":images/kiv_interior/main/bg_main_middle_back.png"), 0, false);
}

QWidget* IntMainPageModelBrowse::CreateBrowseFrame() {
    return IF_WidgetMaker::MakePart(QStringLiteral("Int_Ui_BrowseFrame"), this, GetPageId());
}
