#pragma once

#include "ListRowBase.h"

class Father_Table;

// Row base of the vertical lists. A row linked to its table keeps the table's selection single; an unlinked
// row (owner null) selects itself on a click but clears nobody.
class Father_Table_Row : public ListRowBase {
    Q_OBJECT

public:
    Father_Table_Row(Father_Table* table, bool linkToTable);

protected:
    Father_Table* owner;
};
