/*
 * Sets up a vertical list without the rebuild timer and adds rows ahead of its filler.
 */
#include "FatherTableFastReload.h"

#include <QMutexLocker>
#include <QVBoxLayout>

FatherTableFastReload::FatherTableFastReload(QWidget* parent, int scrollStyle)
    : Father_Table(parent, scrollStyle, false, true) {}

void FatherTableFastReload::PlaceRowBeforeFiller(QWidget* row) {
    // With three rows and the filler, count() is 4 and the new row enters at index 3.
    rowsLayout->insertWidget(rowsLayout->count() - 1, row, 0, Qt::AlignTop);
    QMutexLocker lock(&rowsMutex);
    rows.push_back(row);
}
