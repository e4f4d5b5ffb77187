#pragma once

#include "WorkerCallLink.h"

#include <QTest>

// Waits, turning the test thread's events, until every service call the client ran on its pool
// (RunCallOnWorker, RunServiceCallOnWorker) has handed its outcome to the GUI thread or was dropped: a click's
// result stands by then, also one whose outcome started the next call. True when they settled within the
// generous state wait (GenerousWaits.h).
inline bool WorkerCallsSettled() {
    return QTest::qWaitFor([] { return WorkerCallsUnderWay().load() == 0; }, KIV_STATE_WAIT_MS);
}
