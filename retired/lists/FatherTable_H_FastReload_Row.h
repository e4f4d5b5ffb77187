#pragma once

// Kept for compatibility: compiled into the client, created by nothing.

#include "ListRowBase.h"

class FatherTable_H_FastReload;

// Row base of the horizontal lists: clicks, hover signals and the single selection of the row base, ignored
// while the owner rebuilds.
class FatherTable_H_FastReload_Row : public ListRowBase {
    Q_OBJECT

public:
    explicit FatherTable_H_FastReload_Row(FatherTable_H_FastReload* owner);

protected:
    FatherTable_H_FastReload* owner;
};
