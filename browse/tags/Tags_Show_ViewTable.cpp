/*
 * Turns a comma-joined text into a flow of tag rows. SetTags stores the list before it asks for a
 * reload, since RebuildRows reads that list.
 */
#include "Tags_Show_ViewTable.h"
#include "FlowLayout.h"
#include "IF_Tags_Show_List.h"
#include "Tags_Show_RowItem.h"

#include <QMutexLocker>

Tags_Show_ViewTable::Tags_Show_ViewTable(IF_Tags_Show_List* ownerList)
    : Father_Table_Flow_FastReload(nullptr, 0), ownerList(ownerList) {}

void Tags_Show_ViewTable::SetTags(const QString& text) {
    // Splitting an empty text would yield one empty tag, hence the separate case.
    if (text.isEmpty())
        tags.clear();
    else
        tags = text.split(QLatin1Char(','));
    ReloadAsync(0);
}

void Tags_Show_ViewTable::slot_view_table_item_clicked(int) {}

void Tags_Show_ViewTable::LoadData(int) {
    // Nothing to fetch: the tags are already in memory.
    EmitReload();
}

void Tags_Show_ViewTable::RebuildRows() {
    ClearRows();
    for (int index = 0; index < tags.size(); ++index) {
        auto* row = new Tags_Show_RowItem(this);
        rowsLayout->addWidget(row);
        row->SetData(index, tags.at(index));
        QMutexLocker lock(&rowsMutex);
        rows.push_back(row);
    }
    rowsLayout->addWidget(fillerWidget);
}
