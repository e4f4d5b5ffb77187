/*
 * Gives a browse page its frame and passes requests for the list, pager and filter bar on to it.
 * The constructor only registers the page; the frame exists after InitUi, so until then the base
 * getters answer null and ReloadList does nothing.
 */
#include "IF_MainPageModelBrowse.h"
#include "IF_Ui_BrowseFrame.h"
#include "IF_Ui_FilterBar.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"

#include <QGridLayout>

namespace {

// Gives null both for a missing frame and for a widget of another type, so callers need one check.
IF_Ui_BrowseFrame* BrowseFrame(QWidget* frame) {
    return qobject_cast<IF_Ui_BrowseFrame*>(frame);
}

} // namespace

IF_MainPageModelBrowse::IF_MainPageModelBrowse(QWidget* parent, int pageId)
    : QWidget(parent), m_pageId(pageId) {
    UiDriverManager::Instance()->RegisterPage(this, pageId);
}

QWidget* IF_MainPageModelBrowse::CreateBrowseFrame() {
    return nullptr;
}

// Calls the virtual factory, so it must run once the derived class is constructed, not from this
// base constructor.
void IF_MainPageModelBrowse::InitUi() {
    m_frame = CreateBrowseFrame();
    m_layout = new QGridLayout();
    ZeroGridLayoutSpacing(m_layout);
    m_layout->setColumnStretch(0, 0);
    m_layout->setColumnStretch(1, 1);
    setLayout(m_layout);
    if (m_frame)
        m_layout->addWidget(m_frame, 0, 1);
}

IF_BrowseView* IF_MainPageModelBrowse::GetBrowseView() {
    IF_Ui_BrowseFrame* frame = BrowseFrame(m_frame);
    return frame ? frame->GetBrowseView() : nullptr;
}

IF_SelectPagesBar* IF_MainPageModelBrowse::GetPager() {
    IF_Ui_BrowseFrame* frame = BrowseFrame(m_frame);
    return frame ? frame->GetPager() : nullptr;
}

IF_Ui_FilterBar* IF_MainPageModelBrowse::GetFilterBar() {
    IF_Ui_BrowseFrame* frame = BrowseFrame(m_frame);
    return frame ? frame->GetFilterBar() : nullptr;
}

IF_Ui_FilterBar* IF_MainPageModelBrowse::FilterBarIfMade() {
    IF_Ui_BrowseFrame* frame = BrowseFrame(m_frame);
    // Without a frame this falls back to the virtual getter, so a page that overrides it can still
    // supply its own bar.
    return frame ? frame->FilterBarIfMade() : GetFilterBar();
}

void IF_MainPageModelBrowse::ReloadFilterMenus() {
    if (IF_Ui_BrowseFrame* frame = BrowseFrame(m_frame))
        frame->ReloadFilterMenus();
    else if (IF_Ui_FilterBar* bar = GetFilterBar())
        bar->ReloadFilterMenus();
}

void IF_MainPageModelBrowse::ReloadList() {
    if (IF_Ui_BrowseFrame* frame = BrowseFrame(m_frame))
        frame->ReloadList();
}
