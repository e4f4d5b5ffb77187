#include "AccountDataCaches.h"

#include <QList>
#include <QMutex>
#include <QMutexLocker>

namespace {

QMutex& Mutex() {
    static QMutex* mutex = new QMutex; // never deleted, like the drivers that register
    return *mutex;
}

QList<std::function<void()>>& Clears() {
    static auto* clears = new QList<std::function<void()>>;
    return *clears;
}

} // namespace

void AccountDataCaches::Register(std::function<void()> clear) {
    if (!clear)
        return;
    QMutexLocker lock(&Mutex());
    Clears().append(std::move(clear));
}

void AccountDataCaches::ClearAll() {
    QList<std::function<void()>> clears;
    {
        QMutexLocker lock(&Mutex());
        clears = Clears();
    }
    // Outside the lock: a driver's clear takes its own locks, and may be made (and register) meanwhile.
    for (const std::function<void()>& clear : std::as_const(clears))
        clear();
}
