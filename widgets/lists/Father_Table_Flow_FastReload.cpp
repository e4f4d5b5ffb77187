#include "Father_Table_Flow_FastReload.h"

#include <QMutexLocker>

Father_Table_Flow_FastReload::Father_Table_Flow_FastReload(QWidget* parent, int scrollStyle)
    : ListFlowTableBase(parent, false) {
    // Only a finished load asks for a rebuild here; a timer the subclass runs must not find the table dirty.
    dirty = false;
    BuildFrame(scrollStyle);
    connect(this, &Father_Table_Flow_FastReload::signal_reload, this,
            &Father_Table_Flow_FastReload::slot_reload, Qt::QueuedConnection);
}

void Father_Table_Flow_FastReload::EmitReload() {
    if (LoadsWelcome())
        emit signal_reload();
}

void Father_Table_Flow_FastReload::slot_reload() {
    QMutexLocker lock(&reloadMutex);
    RunRebuild();
}
