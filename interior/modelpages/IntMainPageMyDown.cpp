/*
 * Puts a type switch over a browse page and feeds that page its search arguments. A click on the
 * switch becomes a category number held in m_categoryType, and Reload writes it into the arguments
 * of the browse page before asking for its items. A refresh signal for this page takes the same
 * path without changing the category.
 */
#include "IntMainPageMyDown.h"
#include "IntMainPageModelBrowse.h"
#include "IntSearchResultButtons.h"
#include "IntTabbedPageFrame.h"
#include "InteriorResources.h"
#include "UiDriverManager.h"

#include <QGridLayout>
#include <QMap>

IntMainPageMyDown::IntMainPageMyDown(QWidget* parent) : QWidget(parent), m_parent(parent) {
    InitInteriorImages();
    setObjectName(QStringLiteral("IntMainPageMyDown"));
    InitThisUI();
    UiDriverManager::Instance()->RegisterPage(this, kPageId);
}

void IntMainPageMyDown::InitThisUI() {
    m_filter = new IntSearchResultButtons(this);
    m_filter->setObjectName(QStringLiteral("typeButtons"));
    m_filter->SetTypeHidden(1, true);
    // Button type 2 matches the initial m_categoryType of 1, so the switch and the first reload
    // agree.
    m_filter->SetCurrentType(2, false);
    // Placed by hand, not in the grid: 22 + 26 = 48 ends at the minimum height the frame gives row
    // 0, just above the head line.
    m_filter->setGeometry(16, 22, 200, 26);
    m_browsePage = new IntMainPageModelBrowse(kBrowsePageId, this);

    m_grid = IntTabbedPageFrame::Build(this);
    m_grid->addWidget(m_browsePage, 2, 0, 1, 3);

    connect(UiDriverManager::Instance(), &UiDriverManager::Signal_Refresh_MainPage, this,
            &IntMainPageMyDown::Slot_ReFresh);
    connect(m_filter, &IntSearchResultButtons::Signal_item_clicked, this, &IntMainPageMyDown::Slot_switch_type);
}

void IntMainPageMyDown::Slot_ReFresh(int pageId) {
    if (pageId == kPageId)
        Reload();
}

void IntMainPageMyDown::slot_item_Finishedloading(int, bool) {}

void IntMainPageMyDown::Slot_switch_type(int type) {
    if (type == 1)
        return;
    // Button numbers are not category numbers: 2 becomes 1 and 3 becomes 4.
    if (type == 2)
        m_categoryType = 1;
    else if (type == 3)
        m_categoryType = 4;
    Reload();
}

void IntMainPageMyDown::Reload() {
    UiDriverManager* manager = UiDriverManager::Instance();
    const QMap<QString, QString> args{{QStringLiteral("categorytype"), QString::number(m_categoryType)},
                                      {QStringLiteral("isLocal"), QStringLiteral("1")}};
    // The arguments have to be in place before the reload below, or it would search with the
    // previous category.
    manager->Slot_KeySearchDataChanged(kBrowsePageId, args);
    // The local store is searched on a worker: a large one held the click that opened the page.
    manager->ReloadPageItems(kBrowsePageId);
    manager->EmitUpdatePageTitle(kBrowsePageId, QStringLiteral("本地下载 > 模型"));
    m_browsePage->show();
}
