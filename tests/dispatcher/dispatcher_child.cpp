// Starts the dispatcher with one call that waits for a service that never answers, and ends as the client
// does while it waits:
//   dispatcher_child <address>
// The call is request code 900, whose project driver here says "began", reads the local store on the
// dispatcher's worker (so the worker holds a connection of its own), asks for the address, reads the store
// again and says "ended". A line on stdin quits the event loop, and main returns as the client's does. The
// exit code is 0 when the process got that far.
#include "AllDataDriverManager.h"
#include "CallExecutor.h"
#include "DataDriver.h"
#include "LocalStoreDataDriver.h"
#include "PathGlobals.h"
#include "SkPluginProjectRole.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cstdio>
#include <unistd.h>

namespace {

// One line to stdout at once, from any thread.
void Say(const char* line) {
    std::fputs(line, stdout);
    std::fflush(stdout);
}

class WaitingProjects : public SkPluginProjectRole {
public:
    explicit WaitingProjects(QString address) : m_address(std::move(address)) {}
    bool CreateMyProjectFromSkPlugin(const QString&) override {
        Say("began\n");
        int models = 0;
        LocalStoreDataDriver::Instance()->GetModelCount(models);
        DataDriver driver;
        int status = 0;
        driver.Request(DataDriver::Get, m_address, QString(), QString(), &status);
        LocalStoreDataDriver::Instance()->GetModelCount(models);
        Say("ended\n");
        return status == 200;
    }

private:
    QString m_address;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    PathGlobals::InitUserDataPath();
    // Made on this thread, as the client makes its drivers at its start.
    LocalStoreDataDriver::Instance();
    static WaitingProjects projects(QString::fromLocal8Bit(argv[1]));
    SkPluginProjectRole::RegisterProvider([] { return &projects; });

    AllDataDriverManager* dispatcher = AllDataDriverManager::Instance();
    dispatcher->slot_setRequestArgs(900, {{QStringLiteral("main_skp_path"), QStringLiteral("/m/m.skp")}});
    dispatcher->slot_data_refresh_request_from_ui(900, false);
    dispatcher->Start();
    Say("started\n");

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&input] {
        input.setEnabled(false);
        QCoreApplication::quit();
    });
    const int result = app.exec();
    CallExecutor::EndAll();
    return result;
}
