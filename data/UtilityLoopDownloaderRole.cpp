/*
 * Lets the data layer obtain a downloader without knowing its concrete class: RegisterFactory
 * stores one process-wide factory, replacing an earlier one, and Create calls it or returns null
 * when none is set.
 */
#include "UtilityLoopDownloaderRole.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>

namespace {
QMutex g_factoryMutex;
UtilityLoopDownloaderRole::Factory& factorySlot() {
    static UtilityLoopDownloaderRole::Factory f;
    return f;
}
} // namespace

void UtilityLoopDownloaderRole::RegisterFactory(Factory factory) {
    QMutexLocker lock(&g_factoryMutex);
    factorySlot() = std::move(factory);
}

UtilityLoopDownloaderRole* UtilityLoopDownloaderRole::Create(const QString& tempFolder,
                                                             const QString& targetFolder, bool datedPaths,
                                                             int workers, int timeoutSeconds) {
    // Copied under the lock but called after its release: a factory that came back to this class
    // would otherwise block on the non-recursive mutex.
    Factory f;
    {
        QMutexLocker lock(&g_factoryMutex);
        f = factorySlot();
    }
    return f ? f(tempFolder, targetFolder, datedPaths, workers, timeoutSeconds) : nullptr;
}

void UtilityLoopDownloaderRole::ReleaseLater(UtilityLoopDownloaderRole* downloader, QObject* receiver) {
    if (!downloader)
        return;
    // Disconnected at once, because the downloader lives on until the queued deletion runs and
    // could still signal the receiver.
    if (QObject* notifier = downloader->Notifier())
        QObject::disconnect(notifier, nullptr, receiver, nullptr);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [downloader] { delete downloader; }, Qt::QueuedConnection);
}
