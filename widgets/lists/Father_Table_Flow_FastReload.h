#pragma once

#include "ListFlowTableBase.h"

// Base of the album, tag and project tile lists: a flow list rebuilt once per EmitReload, which a subclass
// calls at the end of LoadData (see FatherTableFastReload).
class Father_Table_Flow_FastReload : public ListFlowTableBase {
    Q_OBJECT

public:
    Father_Table_Flow_FastReload(QWidget* parent, int scrollStyle);
};
