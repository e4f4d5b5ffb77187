/*
 * Builds the row as the base does but passes false to MakeCell, which disables every cell.
 */
#include "C_ZBTableHead_Unchange.h"
#include "C_Box_Change.h"

C_ZBTableHead_Unchange::C_ZBTableHead_Unchange(int tag, int style) : C_ZBTableHead(tag, style) {}

void C_ZBTableHead_Unchange::SetColumns(const QList<QString>& titles) {
    for (int i = 0; i < titles.size(); ++i)
        AddCell(MakeCell(i, titles.at(i), false));
    StoreTitles(titles);
}
