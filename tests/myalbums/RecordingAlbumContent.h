#pragma once

#include "IF_MainPageCollectionsObjects.h"

#include <QStringList>

// An album content page that records each call as "SetAlbumData:<json>", "Reload" or "Finished:<id>:<0|1>",
// so that what the my-albums page routes to its content sub-page can be seen.
class RecordingAlbumContent : public IF_MainPageCollectionsObjects {
public:
    explicit RecordingAlbumContent(QWidget* parent) : IF_MainPageCollectionsObjects(parent) {
        setObjectName(QStringLiteral("albumContentRecorder"));
    }

    void SetAlbumData(QString albumJson) override { m_calls << QStringLiteral("SetAlbumData:") + albumJson; }
    void Reload() override { m_calls << QStringLiteral("Reload"); }
    void slot_item_Finishedloading(int modelId, bool ok) override {
        m_calls << QStringLiteral("Finished:%1:%2").arg(modelId).arg(ok ? 1 : 0);
    }
    QStringList Calls() const { return m_calls; }

private:
    QStringList m_calls;
};
