#pragma once

#include "GenerousWaits.h"
#include "CallExecutor.h"

#include <QCoreApplication>
#include <QTest>

// Waits until every service call the client ran on its executors (CallExecutor::Run) has handed its outcome
// to its receiver, or was dropped with it: what a click started has then shown what it shows. False when
// that did not come within the tests' generous wait.
inline bool WorkerCallsSettled() {
    const bool settled =
        QTest::qWaitFor([] { return CallExecutor::AnswersUnderWay().load() == 0; }, StateWaitMs());
    QCoreApplication::sendPostedEvents();
    return settled;
}
