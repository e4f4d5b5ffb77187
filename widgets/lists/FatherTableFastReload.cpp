#include "FatherTableFastReload.h"

#include <QMutexLocker>

FatherTableFastReload::FatherTableFastReload(QWidget* parent, int scrollStyle)
    : Father_Table(parent, scrollStyle, false) {
    // Only a finished load asks for a rebuild here; a timer the subclass runs must not find the table dirty.
    dirty = false;
    ConnectReload();
}

void FatherTableFastReload::ConnectReload() {
    connect(this, &FatherTableFastReload::signal_reload, this, &FatherTableFastReload::slot_reload,
            Qt::QueuedConnection);
}

void FatherTableFastReload::EmitReload() {
    if (LoadsWelcome())
        emit signal_reload();
}

void FatherTableFastReload::slot_reload() {
    QMutexLocker lock(&reloadMutex);
    RunRebuild();
}
