#pragma once

// Kept for compatibility: compiled into the client, created by nothing.

#include "ListTableBase.h"

class QHBoxLayout;

// A list whose rows stand side by side in one line. It has no scroll area: its owner shows it through a
// window of its own and moves it there. Like the vertical fast-reload lists it rebuilds once per finished
// load: LoadData (worker thread) ends with EmitReload, whose signal reaches slot_reload() on the GUI thread.
class FatherTable_H_FastReload : public ListTableBase {
    Q_OBJECT

public:
    // The integer (the vertical lists' scroll style) is accepted and not used.
    FatherTable_H_FastReload(QWidget* parent, int scrollStyle);

protected:
    void BuildFrame();

    QHBoxLayout* rowsLayout = nullptr;
};
