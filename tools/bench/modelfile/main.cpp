// The model-file loader on a large file that comes without a Content-Length, from a test service that runs in
// a process of its own on loopback. For each download folder (one on the disk of the loader's temporary
// folder, one on another disk when the machine has one) it prints the GUI thread's longest stall from the
// request to the loader's end report, and the most processor time the thread spent within one stall.
// Usage: kiv-bench-modelfile [size in MB (500)] [runs per folder (3)]
// The program starts itself with "--serve <size in MB>" for the service side.
#include "BenchSupport.h"
#include "ServedBench.h"
#include "SkpFileLoopDownloader2.h"
#include "TestService.h"
#include "UserSetting_DataDriver.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/stat.h>

#include <cstdio>
#include <vector>

namespace {

// The service side: "/static/m/big.skp", the size asked for, streamed without a Content-Length.
int Serve(QCoreApplication& app, qint64 megabytes) {
    TestService service;
    if (!service.start()) {
        std::fprintf(stderr, "the test service cannot listen\n");
        return 2;
    }
    TestService::Reply reply = TestService::Reply::raw(QByteArray(), "application/octet-stream");
    reply.streamBytes = megabytes << 20;
    reply.noContentLength = true;
    service.setReply("/static/m/big.skp", reply);
    std::printf("%s\n", qPrintable(service.baseUrl()));
    std::fflush(stdout);
    return app.exec();
}

qint64 DeviceOf(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? qint64(info.st_dev) : -1;
}

struct Run {
    bool ok = false;
    double totalMs = 0;
    double stallMs = 0;
    double busyMs = 0;
};

// One download of the file into folder through the model-file loader, timed and watched.
Run Download(SkpFileLoopDownloader2& loader, const QString& url, const QString& folder, int id,
             qint64 bytes) {
    UserSetting_DataDriver::Instance()->SetModelDownloadDir(folder);
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    Run run;
    QEventLoop loop;
    QElapsedTimer t;
    const auto connection = QObject::connect(
        &loader, &SkpFileLoopDownloader::Signal_one_file_download_finished, &loop, [&](int, bool ok) {
            run.ok = ok;
            run.totalMs = t.nsecsElapsed() / 1e6;
            // A few more turns, so that the probe sees a stall
            // that ended with this report.
            QTimer::singleShot(100, &loop, &QEventLoop::quit);
        });
    Bench::StallProbe probe;
    probe.Start();
    t.start();
    loader.AddTaskWithUrl(id, url, true);
    loader.WakeUp();
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    guard.start(600000);
    loop.exec();
    probe.Stop();
    QObject::disconnect(connection);
    run.stallMs = probe.LongestMs();
    run.busyMs = probe.LongestBusyMs();
    // Stored below the folder at the address's path, which names the service's host and port.
    QDirIterator files(folder, {QStringLiteral("big.skp")}, QDir::Files, QDirIterator::Subdirectories);
    run.ok = run.ok && files.hasNext() && QFileInfo(files.next()).size() == bytes;
    return run;
}

// Each folder in turn, `runs` downloads of the file into it; the exit code.
int Measure(const QTemporaryDir& home, const QString& base, qint64 megabytes, int runs) {
    const QString url = base + QStringLiteral("/static/m/big.skp");
    QList<QPair<QString, QString>> folders{
        {QStringLiteral("same disk"), home.filePath(QStringLiteral("models"))}};
    QTemporaryDir other(QStringLiteral("/dev/shm/kiv-bench-XXXXXX"));
    if (other.isValid() && DeviceOf(other.path()) != DeviceOf(home.path()))
        folders.append({QStringLiteral("other disk"), other.filePath(QStringLiteral("models"))});
    else
        std::printf("no second disk (/dev/shm): only the same-disk folder is measured\n");

    SkpFileLoopDownloader2 loader(1);
    loader.Init(130);
    std::printf("model file of %lld MB without a Content-Length, %d runs per folder\n",
                static_cast<long long>(megabytes), runs);
    int id = 100;
    bool allOk = true;
    for (const auto& folder : std::as_const(folders)) {
        std::vector<double> totals, stalls, busy;
        for (int i = 0; i < runs; ++i) {
            const Run run = Download(loader, url, folder.second, ++id, megabytes << 20);
            if (!run.ok) {
                std::fprintf(stderr, "%s: a download was not stored (%.0f ms)\n", qPrintable(folder.first),
                             run.totalMs);
                allOk = false;
                break;
            }
            totals.push_back(run.totalMs);
            stalls.push_back(run.stallMs);
            busy.push_back(run.busyMs);
        }
        QDir(folder.second).removeRecursively();
        if (stalls.empty())
            continue;
        const QByteArray label = folder.first.toUtf8();
        Bench::PrintFigures((label + ": request to end report").constData(), totals, "ms");
        Bench::PrintFigures((label + ": longest GUI stall").constData(), stalls, "ms");
        Bench::PrintFigures((label + ": its GUI-thread processor time").constData(), busy, "ms");
        allOk = Bench::PrintResult(
                    (QByteArray("modelfile_stall_") + (folder.first.startsWith("same") ? "same" : "other"))
                        .constData(),
                    stalls, "ms", 50) &&
                allOk;
    }
    return allOk ? 0 : 4;
}

} // namespace

int main(int argc, char** argv) {
    return Bench::RunServedBench(argc, argv, 500, Serve, [](QCoreApplication&, const QStringList& args,
                                                          qint64 megabytes, Bench::ServedStart& start) {
        const int runs = args.size() > 2 ? qMax(1, args.at(2).toInt()) : 3;
        return Measure(start.home, QString::fromLatin1(start.server.FirstLine()), megabytes, runs);
    });
}
