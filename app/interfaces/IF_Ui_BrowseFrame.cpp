#include "IF_Ui_BrowseFrame.h"
#include "IF_BrowseView.h"
#include "IF_SelectPagesBar.h"
#include "IF_Ui_FilterBar.h"
#include "PageRegistry.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QTimer>

IF_Ui_BrowseFrame::IF_Ui_BrowseFrame(QWidget* owner, int id)
    : QWidget(nullptr), ownerPage(owner), pageId(id) {}

void IF_Ui_BrowseFrame::InitThisUI(int laterBarHeight) {
    browseView = CreateListView();
    layout = new QGridLayout(this);
    ZeroGridLayoutSpacing(layout);
    layout->setRowStretch(0, 0);
    layout->setRowStretch(1, 1);
    if (laterBarHeight > 0) {
        barLater = true;
        barPlace = new QWidget(this);
        barPlace->setObjectName(QStringLiteral("filterBarPlace"));
        barPlace->setFixedHeight(laterBarHeight);
        layout->addWidget(barPlace, 0, 0);
        UiDriverManager* manager = UiDriverManager::Instance();
        // The bar follows its page's title and count from the manager's signals: whatever comes before the
        // bar is made is kept for it.
        connect(manager, &UiDriverManager::Signal_Update_Page_Title, this, [this](int page, QString title) {
            if (page == pageId && barLater) {
                pageTitle = title;
                hasPageTitle = true;
            }
        });
        connect(manager, &UiDriverManager::Signal_Update_ItemsCountWhenReLoadItemsOnUI, this,
                [this](int page, int count) {
                    if (page == pageId && barLater) {
                        itemsCount = count;
                        hasItemsCount = true;
                    }
                });
        manager->GetPageRegistry()->MakeRestLater(this, [this] { MakeFilterBar(); });
    } else {
        filterBar = CreateFilterBar();
        if (filterBar)
            layout->addWidget(filterBar, 0, 0);
    }
    if (browseView)
        layout->addWidget(browseView, 1, 0);
}

void IF_Ui_BrowseFrame::MakeFilterBar() {
    if (!barLater)
        return;
    barLater = false;
    filterBar = CreateFilterBar();
    if (!filterBar)
        return;
    delete layout->replaceWidget(barPlace, filterBar);
    delete barPlace;
    barPlace = nullptr;
    // A layout shows a child it takes into a visible widget only on the next turn.
    if (isVisible())
        filterBar->show();
    // The bar's own slots, found by name: each edition's bar names them alike.
    if (hasPageTitle)
        QMetaObject::invokeMethod(filterBar, "Slot_UpdatePageTitle", Q_ARG(int, pageId),
                                  Q_ARG(QString, pageTitle));
    if (hasItemsCount)
        QMetaObject::invokeMethod(filterBar, "Slot_UpdateItemsCount", Q_ARG(int, pageId),
                                  Q_ARG(int, itemsCount));
    if (menusToReload) {
        menusToReload = false;
        filterBar->ReloadFilterMenus();
    }
}

void IF_Ui_BrowseFrame::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // In view: the bar comes on the very next turn, after the frame's first paint, rather than in its turn
    // of the background making. A timer, not a posted call: the loop delivers the calls posted meanwhile in
    // the same stretch as the show that posted them, the bar would lengthen the click that showed the frame.
    if (barLater)
        QTimer::singleShot(1, Qt::PreciseTimer, this, [this] { MakeFilterBar(); });
}

void IF_Ui_BrowseFrame::ReloadFilterMenus() {
    if (barLater)
        menusToReload = true;
    else if (filterBar)
        filterBar->ReloadFilterMenus();
}

void IF_Ui_BrowseFrame::ReloadList() {
    if (IF_BrowseView* view = GetBrowseView())
        view->ReloadAsync();
}

IF_BrowseView* IF_Ui_BrowseFrame::GetBrowseView() {
    return dynamic_cast<IF_BrowseView*>(browseView.data());
}

IF_SelectPagesBar* IF_Ui_BrowseFrame::GetPager() {
    return browseView ? browseView->findChild<IF_SelectPagesBar*>() : nullptr;
}

IF_Ui_FilterBar* IF_Ui_BrowseFrame::FilterBarIfMade() const {
    return filterBar;
}

IF_Ui_FilterBar* IF_Ui_BrowseFrame::GetFilterBar() {
    MakeFilterBar();
    return filterBar;
}
