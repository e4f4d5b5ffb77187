#pragma once

#include "StringMap.h"

#include <QList>
#include <QObject>

// Stands for the page manager where the model-list driver connects its loading signals: the two loading
// slots, recorded with the filter codes they name. A target that uses it lists this header among its
// sources, so that it gets its moc.
class LoadingRecorder : public QObject {
    Q_OBJECT
public:
    int started = 0;
    QList<int> startedLists;
    QList<StringMap> finished;
    QList<int> finishedLists;
public slots:
    void Slot_api_start_loading(int listCode) {
        ++started;
        startedLists << listCode;
    }
    void Slot_api_finish_loading(StringMap status, int listCode) {
        finished << status;
        finishedLists << listCode;
    }
};
