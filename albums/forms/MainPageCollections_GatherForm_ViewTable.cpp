#include "MainPageCollections_GatherForm_ViewTable.h"
#include "FlowLayout.h"
#include "Kiv_UserCollections_DataDriver.h"
#include "MainPageCollections_GatherForm.h"
#include "MainPageCollections_GatherForm_RowItem.h"
#include "UiDriverManager.h"

#include <QMutexLocker>

MainPageCollections_GatherForm_ViewTable::MainPageCollections_GatherForm_ViewTable(
    MainPageCollections_GatherForm* owner)
    : Father_Table_Flow_FastReload(owner, 3), owner(owner) {}

void MainPageCollections_GatherForm_ViewTable::LoadData(int) {
    UiDriverManager* manager = UiDriverManager::Instance();
    manager->EmitApiStartLoading(this);
    Kiv_UserCollections_DataDriver* driver = Kiv_UserCollections_DataDriver::Instance();
    // Only collection albums can take a model. The kind goes with this call alone: the shared list
    // arguments belong to the other album lists, which may load at the same time.
    Kiv_UserCollections_DataDriver::Args args = driver->GetMyAlbumListArgs();
    args.insert(QStringLiteral("types"), QStringLiteral("1"));
    // All pages: the service lists a hundred a page, oldest first, so a new album lies past the first.
    driver->ApiGetAlbumListAllPages(args);
    {
        QMutexLocker lock(&albumsMutex);
        driver->GetAlbumNameList(&albums);
    }
    manager->EmitApiCloseLoading(this);
    EmitReload();
}

void MainPageCollections_GatherForm_ViewTable::RebuildRows() {
    ClearRows();
    QMutexLocker lock(&albumsMutex);
    QList<QPair<int, QString>> entries = albums;
    entries.prepend(qMakePair(0, owner->Texts().newEntry));
    for (const auto& entry : entries) {
        auto* row = new MainPageCollections_GatherForm_RowItem(this, owner->Texts().placeholder);
        rowsLayout->addWidget(row);
        row->SetItemData(entry.first, entry.second);
        {
            QMutexLocker rowsLock(&rowsMutex);
            rows.push_back(row);
        }
        connect(row, &MainPageCollections_GatherForm_RowItem::signal_this_clicked, owner,
                &MainPageCollections_GatherForm::slot_my_item_clicked);
    }
    rowsLayout->addWidget(fillerWidget);
    emit signals_no_result(entries.size() < 2);
}

void MainPageCollections_GatherForm_ViewTable::slot_view_table_item_clicked(int id) {
    if (id == 0)
        return;
    QMutexLocker lock(&rowsMutex);
    for (QWidget* row : rows)
        if (static_cast<MainPageCollections_GatherForm_RowItem*>(row)->ClearChosenIfId(id))
            break;
}
