#pragma once

#include <QString>
#include <QStringList>

// Starting one of the client's helper programs and waiting a while for it, as the Windows client waits on
// its child process. The wait hears the process's end from the system (a pidfd) in an event loop of its own,
// so it polls nothing and ends at once at the program's end. A helper still running when the wait ends is
// left running; the client stops waiting and the finished process is collected in the background, on the
// application's thread, without a thread of its own.
namespace HelperProcess {

struct Outcome {
    bool started = false;  // the program was there and could be started
    bool finished = false; // it ended within the wait
    int exitCode = -1;     // its exit status when it ended normally; -1 when it was ended by a signal
};

// Starts the program (an absolute path, never looked up on the search path) with the argument list and
// waits up to waitMs for it to end. A worker thread (the GUI thread would turn a nested event loop).
Outcome RunAndWait(const QString& program, const QStringList& arguments, int waitMs);

} // namespace HelperProcess
