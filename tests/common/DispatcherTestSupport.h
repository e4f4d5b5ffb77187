#pragma once

#include "AllDataDriverManager.h"

#include <QMap>
#include <QSignalSpy>
#include <QString>
#include <QStringList>
#include <QTest>

// Driving the request-code dispatcher turn by turn, as the page manager posts to it.
namespace DispatcherTest {

inline AllDataDriverManager* Dispatcher() {
    return AllDataDriverManager::Instance();
}

// Arguments written as "key=value" texts.
inline QMap<QString, QString> Args(const QStringList& pairs) {
    QMap<QString, QString> args;
    for (const QString& pair : pairs) {
        const qsizetype at = pair.indexOf(QLatin1Char('='));
        args.insert(pair.left(at), at < 0 ? QString() : pair.mid(at + 1));
    }
    return args;
}

// What the page manager does: store the arguments (when there are any), then post the code.
inline void Post(int code, const QStringList& args = {}, bool front = false) {
    if (!args.isEmpty())
        Dispatcher()->slot_setRequestArgs(code, Args(args));
    Dispatcher()->slot_data_refresh_request_from_ui(code, front);
}

// A code's argument; empty when the code has none.
inline QString Arg(int code, const QString& key) {
    QString value;
    Dispatcher()->AccessRequestArg(code, key, value, true);
    return value;
}

// How long a test waits for one turn: its call ends by the exchange time-out, which tests set far below.
constexpr int kTurnWaitMs = 120000;

// Waits until no turn is under way (one the timer started ends first).
inline bool TurnsEnded() {
    return QTest::qWaitFor([] { return !Dispatcher()->IsTurnUnderWay(); }, kTurnWaitMs);
}

// One turn of the dispatcher as its timer starts it, on its worker; returns once the turn and its answer
// have reached the GUI thread. False when no turn ran.
inline bool Turn() {
    if (!TurnsEnded())
        return false;
    QSignalSpy ended(Dispatcher(), &AllDataDriverManager::signal_turn_ended);
    if (!Dispatcher()->StartTurn())
        return false;
    return ended.wait(kTurnWaitMs);
}

// Empties the queue through the dispatcher's own turns: every queued code first loses its arguments, so a
// countdown code is dropped and a code that needs arguments makes no call. A code without either runs once.
inline bool Drain() {
    if (!TurnsEnded())
        return false;
    for (int guard = 0; guard < 1000 && !Dispatcher()->PendingCodes().isEmpty(); ++guard) {
        Dispatcher()->slot_setRequestArgs(Dispatcher()->PendingCodes().first(), {});
        if (!Turn())
            return false;
    }
    return true;
}

} // namespace DispatcherTest
