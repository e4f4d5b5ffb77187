#pragma once

#include "ListFlowTableBase.h"

// Base of the model tile lists: a flow list rebuilt by the 500 ms timer once `dirty` is set by a finished
// load (see Father_Table); born dirty, so it rebuilds once on its first tick.
class Father_Table_Flow : public ListFlowTableBase {
    Q_OBJECT

public:
    Father_Table_Flow(QWidget* parent, int scrollStyle);
};
