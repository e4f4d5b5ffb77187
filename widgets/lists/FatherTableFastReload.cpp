#include "FatherTableFastReload.h"

FatherTableFastReload::FatherTableFastReload(QWidget* parent, int scrollStyle)
    : Father_Table(parent, scrollStyle, false, true) {}
