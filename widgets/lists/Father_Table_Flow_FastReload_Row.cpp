/*
 * Gives the table to ListRowBase, which parents the row to its content widget, and keeps it typed.
 */
#include "Father_Table_Flow_FastReload_Row.h"

#include "Father_Table_Flow_FastReload.h"

Father_Table_Flow_FastReload_Row::Father_Table_Flow_FastReload_Row(Father_Table_Flow_FastReload* table)
    : ListRowBase(table), owner(table) {}
