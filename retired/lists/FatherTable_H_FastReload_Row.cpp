/*
 * Gives the list to the row base and keeps a pointer of the list's own type.
 */
#include "FatherTable_H_FastReload_Row.h"

#include "FatherTable_H_FastReload.h"

FatherTable_H_FastReload_Row::FatherTable_H_FastReload_Row(FatherTable_H_FastReload* owner)
    : ListRowBase(owner), owner(owner) {}
