#pragma once

#include "C_ZBTableHead.h"

// Kept for compatibility: nothing in the client creates it.
// An old table header whose cells keep their width: each cell is disabled, so its handle takes no drag.
class C_ZBTableHead_Unchange : public C_ZBTableHead {
    Q_OBJECT
public:
    C_ZBTableHead_Unchange(int tag, int style);

    void SetColumns(const QList<QString>& titles) override;
};
