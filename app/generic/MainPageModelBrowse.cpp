#include "MainPageModelBrowse.h"
#include "IF_Ui_BrowseFrame.h"
#include "IF_WidgetMaker.h"
#include "UiHelpers.h"

#include <QGridLayout>

namespace {

// The frame's accessors: a browse frame of the browse library, or a whole page standing in for one.
template <typename Result>
Result* FromFrame(QWidget* frame, Result* (IF_Ui_BrowseFrame::*ofFrame)(),
                  Result* (IF_MainPageModelBrowse::*ofPage)()) {
    if (auto* browseFrame = dynamic_cast<IF_Ui_BrowseFrame*>(frame))
        return (browseFrame->*ofFrame)();
    if (auto* page = qobject_cast<IF_MainPageModelBrowse*>(frame))
        return (page->*ofPage)();
    return nullptr;
}

} // namespace

MainPageModelBrowse::MainPageModelBrowse(int pageId, QWidget* parent)
    : IF_MainPageModelBrowse(nullptr, pageId), m_parent(parent) {
    setObjectName(QStringLiteral("MainPageModelBrowse_%1").arg(pageId));
    InitUi();
    SetBackgroundColor(this, 255, 255, 255, 0);
}

QWidget* MainPageModelBrowse::CreateBrowseFrame() {
    m_frame = IF_WidgetMaker::MakePart(QStringLiteral("Ui_BrowseFrame"), this, GetPageId());
    return m_frame;
}

void MainPageModelBrowse::InitUi() {
    CreateBrowseFrame();
    m_layout = new QGridLayout();
    ZeroGridLayoutSpacing(m_layout);
    m_layout->setColumnStretch(0, 0);
    m_layout->setColumnStretch(1, 1);
    setLayout(m_layout);
    m_layout->addWidget(m_frame, 0, 1);
}

IF_BrowseView* MainPageModelBrowse::GetBrowseView() {
    return FromFrame(m_frame, &IF_Ui_BrowseFrame::GetBrowseView, &IF_MainPageModelBrowse::GetBrowseView);
}

IF_SelectPagesBar* MainPageModelBrowse::GetPager() {
    return FromFrame(m_frame, &IF_Ui_BrowseFrame::GetPager, &IF_MainPageModelBrowse::GetPager);
}

IF_Ui_FilterBar* MainPageModelBrowse::GetFilterBar() {
    return FromFrame(m_frame, &IF_Ui_BrowseFrame::GetFilterBar, &IF_MainPageModelBrowse::GetFilterBar);
}

void MainPageModelBrowse::ReloadList() {
    if (auto* browseFrame = dynamic_cast<IF_Ui_BrowseFrame*>(m_frame))
        browseFrame->ReloadList();
}
