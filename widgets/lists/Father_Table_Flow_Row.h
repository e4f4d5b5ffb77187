#pragma once

#include "ListRowBase.h"

class Father_Table_Flow;

// Row base of the timer flow lists; always built with its table.
class Father_Table_Flow_Row : public ListRowBase {
    Q_OBJECT

public:
    explicit Father_Table_Flow_Row(Father_Table_Flow* table);

protected:
    Father_Table_Flow* owner;
};
