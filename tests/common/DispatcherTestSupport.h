#pragma once

#include "AllDataDriverManager.h"

#include <QMap>
#include <QString>
#include <QStringList>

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

// Empties the queue through the dispatcher's own turns: every queued code first loses its arguments, so a
// countdown code is dropped and a code that needs arguments makes no call. A code without either runs once.
inline void Drain() {
    for (int guard = 0; guard < 1000 && !Dispatcher()->PendingCodes().isEmpty(); ++guard) {
        Dispatcher()->slot_setRequestArgs(Dispatcher()->PendingCodes().first(), {});
        Dispatcher()->ProcessNextRequest();
    }
}

} // namespace DispatcherTest
