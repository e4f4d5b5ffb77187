// Installs the client's crash handler, then crashes as its argument says:
//   segv     writes through a null pointer
//   abort    calls abort()
//   thread   writes through a null pointer on a second thread
//   removed  removes the handler first, then writes through a null pointer
//   exit     registers the removal at exit and ends normally
#include "start/CrashHandlerSetup.h"
#include "start/StartupServices.h"

#include <QDir>

#include <cstdlib>
#include <cstring>
#include <sys/resource.h>
#include <thread>

namespace {
void writeThroughNull() {
    volatile int* p = nullptr;
    *p = 42;
}
} // namespace

int main(int argc, char** argv) {
    // A crash on purpose leaves no core file behind.
    struct rlimit none {};
    setrlimit(RLIMIT_CORE, &none);
    const char* mode = argc > 1 ? argv[1] : "";
    // The order of start-up: the data folder first, then the handler.
    MigrateUserData(QDir::homePath(), QDir::currentPath());
    std::atexit(DeleteCrashHandler);
    if (!InstallCrashHandler())
        return 3;
    if (std::strcmp(mode, "segv") == 0)
        writeThroughNull();
    else if (std::strcmp(mode, "abort") == 0)
        std::abort();
    else if (std::strcmp(mode, "thread") == 0)
        std::thread(writeThroughNull).join();
    else if (std::strcmp(mode, "removed") == 0) {
        DeleteCrashHandler();
        writeThroughNull();
    } else if (std::strcmp(mode, "exit") == 0)
        return 0;
    return 4;
}
