#pragma once

#include "StringMap.h"

#include <QList>
#include <QObject>

// Stands for the page manager where the model-list driver connects its loading signals: the two loading
// slots, recorded. A target that uses it lists this header among its sources, so that it gets its moc.
class LoadingRecorder : public QObject {
    Q_OBJECT
public:
    int started = 0;
    QList<StringMap> finished;
public slots:
    void Slot_api_start_loading() { ++started; }
    void Slot_api_finish_loading(StringMap status) { finished << status; }
};
