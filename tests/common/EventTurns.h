#pragma once

#include <QObject>
#include <QTimer>
#include <QtTest>

#include <functional>

// Lets the event loop run the given number of turns, each posted by the one before: every zero timer and
// queued call posted before the first turn has run by the last one.
inline void RunEventTurns(QObject* context, int count) {
    int turns = 0;
    std::function<void()> turn = [&turns, &turn, count, context] {
        if (++turns < count)
            QTimer::singleShot(0, context, turn);
    };
    QTimer::singleShot(0, context, turn);
    QTRY_COMPARE(turns, count);
}
