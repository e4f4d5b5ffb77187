#include "FreedMemory.h"

#include <QObject>
#include <QTimer>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// Long enough for the rest of a burst of deletions to come, short of anything a user would notice.
constexpr int kDelayMs = 300;
bool g_queued = false;

void ReturnNow() {
    g_queued = false;
#if defined(__GLIBC__)
    // A few milliseconds, even after the largest teardown the client has.
    malloc_trim(0);
#endif
}

} // namespace

namespace FreedMemory {

void ReturnSoon() {
    if (g_queued)
        return;
    g_queued = true;
    QTimer::singleShot(kDelayMs, &ReturnNow);
}

void ReturnAfterDeletion(QObject* object) {
    if (object)
        QObject::connect(object, &QObject::destroyed, &ReturnSoon);
}

void DeleteLater(QObject* object) {
    if (!object)
        return;
    ReturnAfterDeletion(object);
    object->deleteLater();
}

} // namespace FreedMemory
