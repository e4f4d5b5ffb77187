/*
 * Starts a Qt timer whose ticks end in an empty handler.
 */
#include "ZB_MainTimer.h"

ZB_MainTimer::ZB_MainTimer(QObject* parent, int ms) : QObject(parent), interval(ms) {
    timerId = startTimer(ms);
}

ZB_MainTimer::~ZB_MainTimer() {
    // startTimer returns 0 when it fails.
    if (timerId != 0)
        killTimer(timerId);
}

int ZB_MainTimer::StartTimer(int ms) {
    timerId = startTimer(ms > 0 ? ms : interval);
    return timerId;
}

void ZB_MainTimer::timerEvent(QTimerEvent*) {}
