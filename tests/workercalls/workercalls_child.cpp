// Starts service calls on workers for a page and ends as the client does, while the calls still wait:
//   workercalls_child <address> <calls> pool|ordered
// Each call says "began", reads the local store on its worker (so the worker holds a connection of its
// own), asks for the address, which the test service does not answer, reads the store again and says
// "ended". The calls run on the executor's pool or on an ordered executor of their own. Once every call is
// asked for, "started" goes to stdout. A line on stdin closes the page's window and quits the event loop,
// and main returns as the client's does. The exit code is 0 when the process got that far.
#include "CallExecutor.h"
#include "DataDriver.h"
#include "LocalStoreDataDriver.h"
#include "PathGlobals.h"
#include "ServiceCallOnWorker.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QWidget>

#include <cstdio>
#include <unistd.h>

namespace {
// One line to stdout at once, from any thread.
void Say(const char* line) {
    std::fputs(line, stdout);
    std::fflush(stdout);
}
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 4)
        return 2;
    PathGlobals::InitUserDataPath();
    // Made on this thread, as the client makes its drivers at its start.
    LocalStoreDataDriver::Instance();
    const QString address = QString::fromLocal8Bit(argv[1]);
    const int calls = QByteArray(argv[2]).toInt();

    // A page of the main window, which goes with its window.
    auto* window = new QWidget;
    window->setAttribute(Qt::WA_DeleteOnClose);
    auto* page = new QWidget(window);
    window->show();
    const auto call = [address] {
        Say("began\n");
        int models = 0;
        LocalStoreDataDriver::Instance()->GetModelCount(models);
        DataDriver driver;
        int status = 0;
        driver.Request(DataDriver::Get, address, QString(), QString(), &status);
        LocalStoreDataDriver::Instance()->GetModelCount(models);
        Say("ended\n");
        return status;
    };
    const bool ordered = QByteArray(argv[3]) == "ordered";
    CallExecutor* const own = ordered ? CallExecutor::Ordered(QStringLiteral("Child")) : nullptr;
    for (int i = 0; i < calls; ++i) {
        if (own)
            own->Run(page, call, [](int) {});
        else
            RunServiceCallOnWorker(page, call, [](int) {});
    }
    Say("started\n");

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&input, window] {
        input.setEnabled(false);
        window->close();
        QCoreApplication::quit();
    });
    const int result = app.exec();
    CallExecutor::EndAll();
    return result;
}
