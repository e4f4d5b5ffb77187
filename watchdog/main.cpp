#include "ProcessCounter.h"
#include "SoftWatchStart.h"

#include <QApplication>

#include <cstdio>
#include <stdexcept>

int main(int argc, char* argv[]) {
    // This process and another one: the other keeps watching.
    if (ProcessCounter("KIV_Protecter.exe").Count() >= 2)
        return 1;

    QApplication app(argc, argv);
    // Qt 6 strings are Unicode throughout; GBK is applied only where a byte format asks for it.
    bool ok = false;
    const int interval = qEnvironmentVariableIntValue("KIV_PROTECTER_INTERVAL_MS", &ok);
    if (ok && interval > 0)
        SoftWatchStart::SetWatchIntervalMs(interval);

    std::puts("asdfafaf");
    std::fflush(stdout);
    try {
        auto* watchdog = new SoftWatchStart(nullptr, "KIV.exe");
        if (!watchdog->StartWatch("KIV.exe")) {
            std::puts("异常关闭了1");
            return 1;
        }
        return app.exec();
    } catch (const std::runtime_error&) {
        return 1;
    }
}
