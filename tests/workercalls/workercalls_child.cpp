// Starts service calls on workers for a page and ends as the client does, while the calls still wait:
//   workercalls_child <address> <calls> pool|ordered
// Each call says "began", reads the local store on its worker (so the worker holds a connection of its
// own), asks for the address, which the test service does not answer, reads the store again and says
// "ended". The calls run on the executor's pool or on an ordered executor of their own. Once every call is
// asked for, "started" goes to stdout. A line on stdin closes the page's window and quits the event loop,
// and main returns as the client's does. The exit code is 0 when the process got that far.
//
//   workercalls_child multipart album|batch|component|item <folder>
// Makes one multipart upload of the client on the GUI thread with files it writes into the folder, says
// "returned" and ends with 0: under KIV_GUI_THREAD_CALLS=fatal the wait's check ends the process first.
#include "CallExecutor.h"
#include "DataDriver.h"
#include "Kiv_Item_DataDriver.h"
#include "Kiv_ModelLib_DataDriver.h"
#include "Kiv_UserCollections_DataDriver.h"
#include "Kiv_UserProject_DataDriver.h"
#include "LocalStoreDataDriver.h"
#include "PathGlobals.h"
#include "RegisterTransferRoles.h"
#include "ServiceCallOnWorker.h"

#include <QApplication>
#include <QFile>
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

bool Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// One multipart upload of the kind named, on this (the GUI) thread.
int UploadOnGuiThread(const QByteArray& kind, const QString& folder) {
    RegisterTransferRoles();
    const QString model = folder + QStringLiteral("/Kitchen.skp");
    const QString picture = folder + QStringLiteral("/Kitchen.jpeg");
    if (!Write(model, "MODEL") || !Write(picture, "PICTURE"))
        return 3;
    if (kind == "album") {
        Kiv_UserCollections_DataDriver::Instance()->ApiUploadFileToAlbum(
            7, 0, QStringLiteral("Kitchen"), model, QStringLiteral("0"), picture, 0, 1);
    } else if (kind == "batch") {
        Kiv_ModelLib_DataDriver::Instance()->ApiFileCreate(7, model);
    } else if (kind == "component") {
        int fileId = 0;
        Kiv_UserProject_DataDriver::Instance()->ApiCreateSkp(7, QStringLiteral("Kitchen"), 1, model, picture,
                                                             &fileId, nullptr);
    } else if (kind == "item") {
        Kiv_Item_DataDriver::Instance()->ApiUploadFileToKiv(model);
    } else {
        return 2;
    }
    Say("returned\n");
    return 0;
}
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 4)
        return 2;
    PathGlobals::InitUserDataPath();
    // Made on this thread, as the client makes its drivers at its start.
    LocalStoreDataDriver::Instance();
    if (QByteArray(argv[1]) == "multipart")
        return UploadOnGuiThread(argv[2], QString::fromLocal8Bit(argv[3]));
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
