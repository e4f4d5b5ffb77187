#pragma once

#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Keeps every debug, warning and other message of the test process while installed, and still hands each
// to the handler that was there before. Messages may come from any thread.
namespace MessageCapture {

namespace Detail {
inline QMutex& Mutex() {
    static QMutex mutex;
    return mutex;
}
inline QStringList& Kept() {
    static QStringList messages;
    return messages;
}
inline QtMessageHandler& Previous() {
    static QtMessageHandler previous = nullptr;
    return previous;
}
inline void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    {
        QMutexLocker lock(&Mutex());
        Kept() << message;
    }
    if (Previous())
        Previous()(type, context, message);
}
} // namespace Detail

inline void Install() {
    Detail::Previous() = qInstallMessageHandler(Detail::Handle);
}
inline void Uninstall() {
    qInstallMessageHandler(Detail::Previous());
}
inline QStringList Messages() {
    QMutexLocker lock(&Detail::Mutex());
    return Detail::Kept();
}
inline bool Saw(const QString& message) {
    return Messages().contains(message);
}
inline void Clear() {
    QMutexLocker lock(&Detail::Mutex());
    Detail::Kept().clear();
}

} // namespace MessageCapture
