/*
 * Fetches the hot tags and turns them into row widgets in two steps: LoadData stores the list and
 * asks for a reload, and RebuildRows makes the rows from it. tagsMutex guards the stored list
 * between the two, and rowsMutex guards the widget list that the release slot searches.
 */
#include "Top_Page_Hot_Tags_ViewTable.h"
#include "FlowLayout.h"
#include "Kiv_UserCollections_DataDriver.h"
#include "Top_Page_Hot_Tags.h"
#include "Top_Page_Hot_Tags_RowItem.h"

#include <QMutexLocker>

Top_Page_Hot_Tags_ViewTable::Top_Page_Hot_Tags_ViewTable(QWidget* ownerWidget)
    : Father_Table_Flow_FastReload(ownerWidget, 3), owner(ownerWidget) {}

void Top_Page_Hot_Tags_ViewTable::LoadData(int) {
    QList<QPair<int, QString>> fetched;
    Kiv_UserCollections_DataDriver::Instance()->GetHotTags(&fetched);
    {
        QMutexLocker lock(&tagsMutex);
        tags = fetched;
    }
    EmitReload();
}

void Top_Page_Hot_Tags_ViewTable::RebuildRows() {
    ClearRows();
    auto* column = qobject_cast<Top_Page_Hot_Tags*>(owner);
    int count = 0;
    {
        QMutexLocker lock(&tagsMutex);
        // This changes the stored list itself, so a rebuild counts on LoadData having replaced the
        // list since the last one.
        tags.prepend(qMakePair(0, QStringLiteral("全部标签")));
        count = tags.size();
        for (const QPair<int, QString>& tag : tags) {
            auto* row = new Top_Page_Hot_Tags_RowItem(this);
            row->setObjectName(QStringLiteral("hotTag_%1").arg(tag.first));
            rowsLayout->addWidget(row);
            row->SetTag(tag.first, tag.second);
            {
                // rowsMutex is taken inside tagsMutex; code that needs both must keep this order.
                QMutexLocker rowsLock(&rowsMutex);
                rows.push_back(row);
            }
            if (column)
                connect(row, &Top_Page_Hot_Tags_RowItem::signal_this_clicked, column,
                        &Top_Page_Hot_Tags::slot_my_item_clicked);
        }
    }
    rowsLayout->addWidget(fillerWidget);
    // count includes the added entry: no hot tags give 1 and true, one hot tag gives 2 and false.
    emit signals_no_result(count < 2);
}

void Top_Page_Hot_Tags_ViewTable::slot_view_table_item_clicked(int tagId) {
    if (tagId == 0)
        return;
    QMutexLocker lock(&rowsMutex);
    for (QWidget* widget : rows) {
        auto* row = static_cast<Top_Page_Hot_Tags_RowItem*>(widget);
        if (row->ReleaseIfTag(tagId))
            return;
    }
}
