#pragma once

#include <QString>
#include <QStringList>

// The single-instance rule of the client: the lock "KIV_Mutex" and what a start does that does not get it.
//
// A start that gets the lock runs. One that does not hands its command line to the client that holds it
// (a start of the session hands nothing) and ends without having touched anything. A lock whose holder has
// gone, or whose file names no holder, is taken over, at most kClientLockAttempts times in all, so a start
// never ends with no window and no word: every start that ends without a window says why in the log
// (when the data folder exists already; on the console otherwise).
bool TakeClientLock(const QStringList& arguments, bool autoStart);

// The name of the client's lock.
QString ClientLockName();
// The names a client takes, all it can and in this order: the lock's own, then a second one that holds the
// lock alone when something that is no lock (a folder, a link, another user's file) stands where the first
// one's file would be. Such a thing is left as it is and named in the log; a start ends only when one
// stands at every name.
QStringList ClientLockNames();

constexpr int kClientLockAttempts = 3;
