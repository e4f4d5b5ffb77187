/*
 * Turns the rebuild timer on and fast reload off, then builds the frame.
 */
#include "Father_Table_Flow.h"

Father_Table_Flow::Father_Table_Flow(QWidget* parent, int scrollStyle)
    : ListFlowTableBase(parent, true, false) {
    BuildFrame(scrollStyle);
}
