/*
 * Links the row to its table twice: in the base for selection, here by type.
 */
#include "Father_Table_Flow_Row.h"

#include "Father_Table_Flow.h"

Father_Table_Flow_Row::Father_Table_Flow_Row(Father_Table_Flow* table) : ListRowBase(table), owner(table) {}
