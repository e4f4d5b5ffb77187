#pragma once

#include "Father_Table_Flow_FastReload.h"

#include <QList>
#include <QMutex>
#include <QPair>
#include <QString>

class MainPageCollections_GatherForm;

// The user's collection albums in an album chooser, entry 0 first (the form's "new" entry). The list loads
// on a worker thread; the rows are rebuilt on the GUI thread.
class MainPageCollections_GatherForm_ViewTable : public Father_Table_Flow_FastReload {
    Q_OBJECT
public:
    explicit MainPageCollections_GatherForm_ViewTable(MainPageCollections_GatherForm* owner);

signals:
    // True when the user has no album (the list holds only entry 0).
    void signals_no_result(bool none);

public slots:
    // Returns the row of that album, when chosen, to its normal look; nothing for 0.
    void slot_view_table_item_clicked(int id);

protected:
    void LoadData(int arg) override;
    void RebuildRows() override;

private:
    MainPageCollections_GatherForm* owner = nullptr;
    QList<QPair<int, QString>> albums;
    QMutex albumsMutex;
};
