/*
 * Logs the calls made to an album content page as strings, in call order, and does nothing else;
 * the log is never emptied here.
 */
#include "MainPageCollectionsObjects_StandIn.h"

MainPageCollectionsObjects_StandIn::MainPageCollectionsObjects_StandIn(QWidget* parent)
    : IF_MainPageCollectionsObjects(parent) {
    setObjectName(QStringLiteral("albumContentStandIn"));
}

void MainPageCollectionsObjects_StandIn::SetAlbumData(QString albumJson) {
    m_calls << QStringLiteral("SetAlbumData:") + albumJson;
}

void MainPageCollectionsObjects_StandIn::Reload() {
    m_calls << QStringLiteral("Reload");
}

void MainPageCollectionsObjects_StandIn::slot_item_Finishedloading(int modelId, bool ok) {
    // Model 7 with ok true is logged as "Finished:7:1".
    m_calls << QStringLiteral("Finished:%1:%2").arg(modelId).arg(ok ? 1 : 0);
}
