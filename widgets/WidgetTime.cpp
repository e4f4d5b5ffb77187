/*
 * Gives widgets timers and a clock that can be driven by hand. In manual mode StartTimer only
 * records an id, and Tick delivers the timer events directly; otherwise Qt's own timers run. The
 * state is global and unlocked, so use it from one thread.
 */
#include "WidgetTime.h"

#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QObject>
#include <QTimerEvent>

namespace {

bool g_manual = false;
QDateTime g_now;
// Manual timers by owner. Their ids count down from -1, so they never meet an id of a real timer.
QMultiHash<QObject*, int> g_manualTimers;
int g_nextManualId = -1;

} // namespace

namespace WidgetTime {

int StartTimer(QObject* owner, int intervalMs) {
    if (!owner)
        return 0;
    if (!g_manual)
        return owner->startTimer(intervalMs);
    const int id = g_nextManualId--;
    // Dropping the ids with the owner keeps a later object at the same address from inheriting
    // them.
    if (!g_manualTimers.contains(owner))
        QObject::connect(owner, &QObject::destroyed, [owner] { g_manualTimers.remove(owner); });
    g_manualTimers.insert(owner, id);
    return id;
}

void KillTimer(QObject* owner, int timerId) {
    if (!owner || timerId == 0)
        return;
    // The id's sign, not the current mode, picks the kind, so a timer can be stopped after the
    // mode has changed.
    if (timerId < 0)
        g_manualTimers.remove(owner, timerId);
    else
        owner->killTimer(timerId);
}

QDateTime Now() {
    // An invalid QDateTime passed to SetNow brings the real clock back.
    return g_now.isValid() ? g_now : QDateTime::currentDateTime();
}

void SetManualTicks(bool manual) {
    g_manual = manual;
}

int Tick(QObject* owner) {
    // The list is a copy, so handlers may start or kill timers during the loop; one started now
    // waits for the next Tick.
    const QList<int> ids = g_manualTimers.values(owner);
    for (int id : ids) {
        QTimerEvent event(id);
        QCoreApplication::sendEvent(owner, &event);
    }
    return ids.size();
}

void SetNow(const QDateTime& now) {
    g_now = now;
}

} // namespace WidgetTime
