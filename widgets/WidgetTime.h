#pragma once

#include <QDateTime>

class QObject;

// The periodic timers and the clock of the common widgets (list rebuilds, cool-downs, tickers, repeat
// guards). Normally these are the owner's own QObject timers and the system time. A test switches to manual
// ticks, so that no timer fires until the test calls Tick, and sets the clock, so that no test waits real
// time. GUI thread only.
namespace WidgetTime {

// Starts a timer of the owner: its timerEvent then receives the returned id every intervalMs. 0 on failure.
int StartTimer(QObject* owner, int intervalMs);
// Stops a timer that StartTimer gave; 0 is ignored.
void KillTimer(QObject* owner, int timerId);
// The current local date and time, or the one a test has set.
QDateTime Now();

// For tests: timers started from now on are manual (no real timer runs) or real again.
void SetManualTicks(bool manual);
// For tests: delivers one timer event for every manual timer of the owner; returns how many it delivered.
int Tick(QObject* owner);
// For tests: Now() answers this time from now on; an invalid time brings back the system time.
void SetNow(const QDateTime& now);

} // namespace WidgetTime
