/*
 * Rebuilds a list of entry rows from the map the page manager fills for one page id. LoadData
 * fetches nothing and only passes the reload on; RebuildRows clears the old rows, creates one per
 * entry and ends with the filler widget. Rows appear in ascending key order, because QMap iterates
 * that way.
 */
#include "SortBarInnerPage_ViewTable.h"

#include "MenuItemDataModel.h"
#include "SortBarInnerPage_RowItem.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"

#include <QMap>
#include <QMutexLocker>
#include <QVBoxLayout>

namespace {
const int kRowStretch = 32;
} // namespace

SortBarInnerPage_ViewTable::SortBarInnerPage_ViewTable(int pageId)
    : FatherTableFastReload(nullptr, 1), pageId(pageId) {
    SetBackgroundColor(this, 255, 255, 255, 0);
    SetBackgroundColor(contentWidget, 255, 255, 255, 0);
    SetBackgroundColor(fillerWidget, 255, 255, 255, 0);
}

void SortBarInnerPage_ViewTable::LoadData(int) {
    EmitReload();
}

void SortBarInnerPage_ViewTable::RebuildRows() {
    ClearRows();
    UiDriverManager* manager = UiDriverManager::Instance();
    QMap<int, MenuItemDataModel*> entries;
    // The map is filled through its address; an empty result leaves just the filler.
    manager->SetPageArgs(pageId, &entries);
    if (!entries.isEmpty()) {
        QMutexLocker lock(&buildMutex);
        for (auto it = entries.constBegin(); it != entries.constEnd(); ++it) {
            auto* row = new SortBarInnerPage_RowItem(pageId, this);
            row->setObjectName(QStringLiteral("sortRow_%1").arg(it.key()));
            rowsLayout->addWidget(row, kRowStretch);
            row->SetItem(it.key(), it.value());
            {
                // Held only for the append, so the shared row list is not locked while widgets are
                // being built.
                QMutexLocker rowsLock(&rowsMutex);
                rows.push_back(row);
            }
            // The page manager has no such slot: Qt refuses the connection at run time and logs it, so entry
            // clicks reach no receiver, as they never did.
            connect(row, SIGNAL(signal_this_clicked(int, int, MenuItemDataModel*)), manager,
                    SLOT(Slot_SortBarInner_MenuClick(int, int, MenuItemDataModel*)));
        }
    }
    rowsLayout->addWidget(fillerWidget, kRowStretch);
}
