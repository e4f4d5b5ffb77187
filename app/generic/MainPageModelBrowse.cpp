/*
 * Names a model page after its id and gets its browse frame from IF_WidgetMaker by that same id.
 */
#include "MainPageModelBrowse.h"
#include "IF_WidgetMaker.h"
#include "UiHelpers.h"

// The base gets no Qt parent; the given one is only kept.
MainPageModelBrowse::MainPageModelBrowse(int pageId, QWidget* parent)
    : IF_MainPageModelBrowse(nullptr, pageId), m_parent(parent) {
    setObjectName(QStringLiteral("MainPageModelBrowse_%1").arg(pageId));
    InitUi();
    SetBackgroundColor(this, 255, 255, 255, 0);
}

QWidget* MainPageModelBrowse::CreateBrowseFrame() {
    return IF_WidgetMaker::MakePart(QStringLiteral("Ui_BrowseFrame"), this, GetPageId());
}
