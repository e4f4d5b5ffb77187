#include "BackgroundThreads.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace BackgroundThreads {

namespace {
constexpr int kMaxNice = 19;
// On Linux the nice value is each thread's own, set through its thread id.
id_t ThisThreadId() { return id_t(::syscall(SYS_gettid)); }
} // namespace

void RunBelowGuiThread() {
    thread_local bool lowered = false;
    if (lowered)
        return;
    const QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread())
        return;
    lowered = true;
    // Below the GUI thread, the process's main thread (whose thread id is the process's), whatever nice value
    // the client was started with; a thread started by a worker is there already.
    errno = 0;
    const int gui = ::getpriority(PRIO_PROCESS, id_t(::getpid()));
    const int target = std::min(kMaxNice, (errno ? 0 : gui) + kNice);
    if (NiceOfThisThread() < target)
        ::setpriority(PRIO_PROCESS, ThisThreadId(), target);
}

int NiceOfThisThread() {
    errno = 0;
    const int nice = ::getpriority(PRIO_PROCESS, ThisThreadId());
    return errno ? 0 : nice;
}

} // namespace BackgroundThreads
