#include "HelperProcess.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <cerrno>
#include <thread>
#include <vector>

extern char** environ;

namespace HelperProcess {

namespace {

constexpr int kPollMs = 20;

Outcome FromStatus(int status) {
    Outcome outcome;
    outcome.started = true;
    outcome.finished = true;
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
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

    QDeadlineTimer deadline(qMax(0, waitMs));
    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid)
            return FromStatus(status);
        if (done < 0 && errno != EINTR)
            return outcome; // collected elsewhere: nothing more to learn
        if (deadline.hasExpired())
            break;
        QThread::msleep(qMin<qint64>(kPollMs, qMax<qint64>(1, deadline.remainingTime())));
    }
    // Left running; whoever ends it, the process is collected and leaves no zombie behind.
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return outcome;
}

} // namespace HelperProcess
