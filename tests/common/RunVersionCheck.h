#pragma once

#include "GenerousWaits.h"
#include "start/LogoLoad.h"

#include <QTest>

// Runs the start-up version check as `main` does and waits for its answer: 1 when the updater was started,
// 0 when start-up goes on, -1 when no answer came within the generous state wait (GenerousWaits.h).
inline int RunVersionCheck(LogoLoad& check) {
    int answer = -1;
    check.run([&answer](bool updaterStarted) { answer = updaterStarted ? 1 : 0; });
    (void)QTest::qWaitFor([&answer] { return answer >= 0; }, StateWaitMs());
    return answer;
}
