#include "HelperProcess.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QSocketNotifier>
#include <QTimer>

#include <spawn.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

extern char** environ;

namespace HelperProcess {

namespace {

// A descriptor that becomes readable when the process ends (a pidfd); -1 where the system has none.
int EndNoticeOf(pid_t pid) {
#ifdef SYS_pidfd_open
    return int(::syscall(SYS_pidfd_open, pid, 0));
#else
    Q_UNUSED(pid);
    return -1;
#endif
}

// Collects the process if it has ended; its outcome then.
bool Collect(pid_t pid, Outcome& outcome) {
    int status = 0;
    pid_t done = -1;
    do {
        done = ::waitpid(pid, &status, WNOHANG);
    } while (done < 0 && errno == EINTR);
    if (done != pid)
        return false;
    outcome.finished = true;
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return true;
}

// A helper left running is collected when it ends, by a notifier on the application's thread: no thread
// waits for it, and it leaves no zombie behind. At the program's end the notifier goes with the application
// object and the helper runs on by itself.
void CollectWhenEnded(pid_t pid, int endNotice) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || endNotice < 0) {
        if (endNotice >= 0)
            ::close(endNotice);
        return;
    }
    QMetaObject::invokeMethod(
        app,
        [app, pid, endNotice] {
            auto* notifier = new QSocketNotifier(endNotice, QSocketNotifier::Read, app);
            QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier, pid, endNotice] {
                Outcome ignored;
                Collect(pid, ignored);
                notifier->setEnabled(false);
                notifier->deleteLater();
                ::close(endNotice);
            });
        },
        Qt::QueuedConnection);
}

} // namespace

Outcome RunAndWait(const QString& program, const QStringList& arguments, int waitMs) {
    Outcome outcome;
    const QFileInfo info(program);
    if (!info.isAbsolute() || !info.isFile() || !info.isExecutable())
        return outcome;

    const QByteArray path = QFile::encodeName(program);
    std::vector<QByteArray> args;
    args.reserve(size_t(arguments.size()) + 1);
    args.push_back(path);
    for (const QString& argument : arguments)
        args.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    if (::posix_spawn(&pid, path.constData(), nullptr, nullptr, argv.data(), environ) != 0)
        return outcome;
    outcome.started = true;

    const int endNotice = EndNoticeOf(pid);
    if (endNotice >= 0 && !Collect(pid, outcome)) {
        // The loop comes first: on a thread that Qt did not start it gives the thread its event dispatcher.
        // Being an event loop, the wait ends at once at the program's end (CallExecutor::EndAll).
        QEventLoop loop;
        QSocketNotifier ended(endNotice, QSocketNotifier::Read);
        QObject::connect(&ended, &QSocketNotifier::activated, &loop, &QEventLoop::quit);
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
        deadline.start(qMax(0, waitMs));
        loop.exec();
        ended.setEnabled(false);
        Collect(pid, outcome);
    }
    if (outcome.finished) {
        if (endNotice >= 0)
            ::close(endNotice);
        return outcome;
    }
    // Left running; whoever ends it, the process is collected and leaves no zombie behind.
    CollectWhenEnded(pid, endNotice);
    return outcome;
}

} // namespace HelperProcess
