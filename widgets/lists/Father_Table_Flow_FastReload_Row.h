#pragma once

#include "ListRowBase.h"

class Father_Table_Flow_FastReload;

// Row base of the fast-reload flow lists; always built with its table.
class Father_Table_Flow_FastReload_Row : public ListRowBase {
    Q_OBJECT

public:
    explicit Father_Table_Flow_FastReload_Row(Father_Table_Flow_FastReload* table);

protected:
    Father_Table_Flow_FastReload* owner;
};
