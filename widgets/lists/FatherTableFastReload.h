#pragma once

#include "Father_Table.h"

// A vertical list that rebuilds once per finished load: LoadData ends with EmitReload (worker thread), whose
// signal_reload() reaches slot_reload() on the GUI thread. Never rebuilds before a load.
class FatherTableFastReload : public Father_Table {
    Q_OBJECT

public:
    FatherTableFastReload(QWidget* parent, int scrollStyle);

protected:
    // Places a row at the end of the rows, before the filler that stands last from the start, and lists it.
    void PlaceRowBeforeFiller(QWidget* row);
};
