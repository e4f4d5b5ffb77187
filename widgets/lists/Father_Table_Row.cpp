/*
 * Without the link the base gets null too, so the row starts with no parent widget.
 */
#include "Father_Table_Row.h"

#include "Father_Table.h"

Father_Table_Row::Father_Table_Row(Father_Table* table, bool linkToTable)
    : ListRowBase(linkToTable ? table : nullptr), owner(linkToTable ? table : nullptr) {}
