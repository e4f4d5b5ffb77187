#pragma once

#include "IF_MainPageCollectionsObjects.h"

#include <QStringList>

// What the my-albums page holds as its album content page while no content page is registered: an empty
// page that records each call as "SetAlbumData:<json>", "Reload" or "Finished:<id>:<0|1>".
class MainPageCollectionsObjects_StandIn : public IF_MainPageCollectionsObjects {
    Q_OBJECT
public:
    explicit MainPageCollectionsObjects_StandIn(QWidget* parent);

    void SetAlbumData(QString albumJson) override;
    void Reload() override;
    QStringList Calls() const { return m_calls; }

public slots:
    void slot_item_Finishedloading(int modelId, bool ok) override;

private:
    QStringList m_calls;
};
