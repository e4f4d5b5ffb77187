#include "UtilityLoopDownloaderRole.h"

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
    Factory f;
    {
        QMutexLocker lock(&g_factoryMutex);
        f = factorySlot();
    }
    return f ? f(tempFolder, targetFolder, datedPaths, workers, timeoutSeconds) : nullptr;
}
