#pragma once

#include "ListFlowTableBase.h"

#include <QMutex>

// Base of the album, tag and project tile lists: a flow list rebuilt once per EmitReload, which a subclass
// calls at the end of LoadData (see FatherTableFastReload).
class Father_Table_Flow_FastReload : public ListFlowTableBase {
    Q_OBJECT

public:
    Father_Table_Flow_FastReload(QWidget* parent, int scrollStyle);

    // Called by a subclass at the end of LoadData; nothing happens once the table is going away.
    void EmitReload();

signals:
    void signal_reload();

public slots:
    void slot_reload();

protected:
    QMutex reloadMutex;
};
