// The client KIV: every step from the start of the process to the event loop, in a fixed order.
#include "CallExecutor.h"
#include "FreedMemory.h"
#include "IF_WebPages.h"
#include "OwnProcesses.h"
#include "PathGlobals.h"
#include "RegisterAlbumMakers.h"
#include "RegisterBrowseMakers.h"
#include "RegisterInteriorMakers.h"
#include "RegisterPopupMakers.h"
#include "RegisterUploadMakers.h"
#include "Twins_Process_Caller.h"
#include "start/ClientLock.h"
#include "start/ClientLooks.h"
#include "start/ClientWindows.h"
#include "start/CrashHandlerSetup.h"
#include "start/LogoLoad.h"
#include "start/StartupServices.h"

#include <QApplication>
#include <QDebug>
#include <QDir>

#include <cstdlib>

int main(int argc, char** argv) {
    FreedMemory::SetUpHeaps();
    // Qt::AA_ShareOpenGLContexts is not set here: with it the application object would make the shared
    // OpenGL context at once, loading the system's OpenGL driver, which takes longer than the rest of the
    // start together. The web engine asks only that the context be there when its libraries load: the client
    // makes it then, on a worker, as it brings the engine in (IF_WebPages).
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    qDebug() << "args:" << args.join(QLatin1Char(' '));

    const bool autoStart = args.contains(QStringLiteral("/autoStart"));
    if (autoStart) {
        qDebug() << "args has autoStart";
    } else if (args.contains(QStringLiteral("/external"))) {
        qDebug() << "args has external,the call from outside";
        if (args.size() > 3 && args.at(2) == QLatin1String("su"))
            qDebug() << "args has su,the call from su";
    }

    // Another client of this user runs when its lock is held. Taking the lock is one step, so of clients
    // started at the same moment exactly one runs. Another one gives its command line to that one once it
    // listens (unless the session started this one), and ends before it has touched anything.
    if (!TakeClientLock(args, autoStart))
        return 1;

    MigrateUserData(QDir::homePath(), QCoreApplication::applicationDirPath());
    std::atexit(DeleteCrashHandler);
    InstallCrashHandler();
    PathGlobals::InitAppDirPath();
    PrepareDataFoldersAndCleanUp();
    AuthorizeStartupPrograms(args.value(0));

    // The web engine starts now, before any window shows. Its start holds the GUI thread for some 300 ms (the
    // engine waits for its helper process), and wherever it fell later it froze a window the user worked in:
    // the first web page's click, the first web popup, or the news window the client opens by itself after
    // each day's first sign-in, whose page every user meets. Its libraries load on a worker while the
    // version check waits for the service; the windows come once both are done. A missing module is logged
    // and leaves the client as it is, without web pages.
    int startStepsLeft = 2;
    const auto startStepDone = [&startStepsLeft, autoStart] {
        if (--startStepsLeft == 0)
            CreateClientWindows(autoStart);
    };
    IF_WebPages::GetLater(&app, [startStepDone](IF_WebPages*) { startStepDone(); });

    // Resources, the Chinese texts, the style sheet and the font, all before the first window.
    ApplyClientLooks(app);

    // The lock decided already that this is the only client; the processes only tell whether the watchdog
    // runs.
    const int watchdogs = OwnProcesses::Count(WatchdogName());
    app.setQuitOnLastWindowClosed(false);

    // The rest of start-up follows the version check's answer, which the event loop waits for: once the
    // updater was started the client ends with 0 instead.
    LogoLoad logo(autoStart);
    logo.run([watchdogs, startStepDone](bool updaterStarted) {
        if (updaterStarted) {
            EndDesktopHelper();
            QCoreApplication::exit(0);
            return;
        }
        StartWatchdog(watchdogs);
        Twins_Process_Caller::Instance()->Listen();

        RegisterBrowseMakers();
        RegisterAlbumMakers();
        RegisterUploadMakers();
        RegisterPopupMakers();
        RegisterInteriorMakers();
        startStepDone();
    });
    const int result = app.exec();
    // Before the application object goes: the calls still waiting for the service end at once.
    CallExecutor::EndAll();
    return result;
}
