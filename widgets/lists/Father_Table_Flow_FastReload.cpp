/*
 * Turns fast reload on and the timer off, so the table starts with dirty false.
 */
#include "Father_Table_Flow_FastReload.h"

Father_Table_Flow_FastReload::Father_Table_Flow_FastReload(QWidget* parent, int scrollStyle)
    : ListFlowTableBase(parent, false, true) {
    BuildFrame(scrollStyle);
}
