/*
 * Joins a model page's table, page bar and notices, and passes requests and results between them
 * and the page manager. A reload runs in the table, whose two signals then choose what the middle
 * of the grid shows: the tiles, the no-result picture or the failed-load notice. Tile requests go
 * out to the manager, and the end of a download comes back to the table's rows. InitThisUI has to
 * run before a reload, since it makes the table.
 */
#include "IF_BrowseModeSmall.h"
#include "BrowseResources.h"
#include "IF_BrowseModeSmall_ViewTable.h"
#include "IF_SelectPagesBar.h"
#include "LoadFailedNotice.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QLabel>

IF_BrowseModeSmall::IF_BrowseModeSmall(QWidget* parent, int pageId)
    : QWidget(parent), ownerWidget(parent), pageId(pageId) {
    InitBrowseResources();
}

void IF_BrowseModeSmall::InitThisUI() {
    viewTable = CreateViewTable();
    viewTable->setObjectName(QStringLiteral("modelTable"));

    noResultLabel = new QLabel(this);
    noResultLabel->setObjectName(QStringLiteral("noResultLabel"));
    SetLabelPicture(noResultLabel, 411, 117, QStringLiteral(":/images/kiv/others/pic_no_search_result.png"),
                    true);
    noResultLabel->hide();
    loadFailedNotice = new LoadFailedNotice(this);

    pager = CreatePagesBar();
    pager->setObjectName(QStringLiteral("pagesBar"));

    layout = new QGridLayout(this);
    ZeroGridLayoutSpacing(layout);
    layout->setRowStretch(0, 1);
    layout->setRowMinimumHeight(1, 33);
    layout->setColumnMinimumWidth(0, 10);
    layout->setColumnStretch(1, 1);
    layout->setColumnStretch(2, 0);
    layout->addWidget(viewTable, 0, 1);
    layout->addWidget(noResultLabel, 0, 1, Qt::AlignCenter);
    layout->addWidget(loadFailedNotice, 0, 1, Qt::AlignCenter);
    // Placed by geometry above the table, not by the grid.
    pager->raise();

    connect(viewTable, &IF_BrowseModeSmall_ViewTable::signals_no_result, this,
            &IF_BrowseModeSmall::slot_no_result);
    connect(viewTable, &IF_BrowseModeSmall_ViewTable::signals_load_failed, this,
            &IF_BrowseModeSmall::slot_load_failed);
    // The member is read at the click, so a page id changed by SetPageId counts.
    connect(loadFailedNotice, &LoadFailedNotice::retryClicked, this,
            [this] { UiDriverManager::Instance()->RetryPageItems(this->pageId); });
    connect(pager, &IF_SelectPagesBar::currentPageChanged, UiDriverManager::Instance(),
            &UiDriverManager::Slot_SelectPageChanged);
}

void IF_BrowseModeSmall::ReloadAsync() {
    viewTable->ReloadAsync(0);
}

void IF_BrowseModeSmall::slot_item_clicked(int modelId, QString url) {
    UiDriverManager::Instance()->Slot_DownloadSkpFile(pageId, modelId, url, 1);
}

void IF_BrowseModeSmall::slot_item_Finishedloading(int modelId, bool ok) {
    viewTable->DispatchRowFinishedloading(modelId, ok);
}

// After a failed load this comes first with false and shows the table again; slot_load_failed
// follows with true and hides it. In the other order the empty table would stay in view beside the
// notice.
void IF_BrowseModeSmall::slot_no_result(bool none) {
    noResultLabel->setVisible(none);
    viewTable->setVisible(!none);
}

void IF_BrowseModeSmall::slot_load_failed(bool failed) {
    loadFailedNotice->setVisible(failed);
    if (failed) {
        noResultLabel->hide();
        viewTable->hide();
    }
}

void IF_BrowseModeSmall::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A resize may come before InitThisUI has made the bar.
    if (pager)
        PlacePagesBar();
}
