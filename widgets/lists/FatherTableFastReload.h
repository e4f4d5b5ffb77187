#pragma once

#include "Father_Table.h"

#include <QMutex>

// A vertical list that rebuilds once per finished load: LoadData ends with EmitReload (worker thread), whose
// signal reaches slot_reload on the GUI thread. Never rebuilds before a load.
class FatherTableFastReload : public Father_Table {
    Q_OBJECT

public:
    FatherTableFastReload(QWidget* parent, int scrollStyle);

    // Called by a subclass at the end of LoadData; nothing happens once the table is going away.
    void EmitReload();

signals:
    void signal_reload();

public slots:
    void slot_reload();

protected:
    void ConnectReload();

    QMutex reloadMutex;
};
