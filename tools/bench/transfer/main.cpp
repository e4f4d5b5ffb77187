// Transfer benchmarks against the test service, which runs in a process of its own on loopback:
//  1. one large file through the download worker and through curl, alternating, with curl's own
//     time_total as the reference (no process start counted); both medians and their ratio are printed;
//  2. many small thumbnails through the loop scheduler, printed as files per second.
// Usage: kiv-bench-transfer [size in MB (500)] [runs per side (5)] [thumbnails (1000)] [workers (5)]
// The program starts itself with "--serve <size in MB>" for the service side.
#include "BenchSupport.h"
#include "ServedBench.h"
#include "EndpointConstants.h"
#include "MyHttpDownloader.h"
#include "PicLoopDownLoader.h"
#include "TestService.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Thumbnail ids map to "/static/thumbs/<id>.jpg"; the run ends when every id is stored or has failed.
class BenchLoader : public PicLoopDownLoader {
public:
    BenchLoader(int workers, QString base, int total)
        : PicLoopDownLoader(workers), base(std::move(base)), total(total) {}
    QString base;
    int total;
    int succeeded = 0;
    int failures = 0;
    std::function<void()> onDone;

    bool FetchIds(QList<int>&) override { return false; }
    QString UrlOfId(int id) override { return base + QStringLiteral("/static/thumbs/%1.jpg").arg(id); }
    void OnSucceeded(int) override { ++succeeded; }
    void OnFailed(int) override { ++failures; }
    void EmitFinished(QString) override {
        if (succeeded + failures == total && onDone)
            onDone();
    }
};

// The service side: the large file and the thumbnails; prints "<base url> <md5 of the file>" when ready.
int Serve(QCoreApplication& app, qint64 megabytes) {
    TestService service;
    if (!service.start()) {
        std::fprintf(stderr, "the test service cannot listen\n");
        return 2;
    }
    QByteArray big(int(megabytes << 20), Qt::Uninitialized);
    QRandomGenerator(20261214).fillRange(reinterpret_cast<quint32*>(big.data()), big.size() / 4);
    TestService::Reply bigReply = TestService::Reply::raw(big, "application/octet-stream");
    bigReply.chunkBytes = 1 << 20;
    service.setReply("/static/big.bin", bigReply);
    service.setPrefixHandler("/static/thumbs/", [](const TestService::Request& req) {
        const int id = req.path.mid(int(qstrlen("/static/thumbs/"))).toInt();
        return TestService::Reply::raw(QByteArray(4096 + (id * 37) % 8192, char('a' + id % 26)),
                                       "image/jpeg");
    });
    const QByteArray md5 = QCryptographicHash::hash(big, QCryptographicHash::Md5).toHex();
    std::printf("%s %s\n", qPrintable(service.baseUrl()), md5.constData());
    std::fflush(stdout);
    return app.exec();
}

QByteArray FileMd5(const QString& path) {
    QFile f(path);
    QCryptographicHash hash(QCryptographicHash::Md5);
    return f.open(QIODevice::ReadOnly) && hash.addData(&f) ? hash.result().toHex() : QByteArray();
}

// Milliseconds from the start to the end report of the worker; -1 when it failed.
double WorkerMs(const QString& url, const QString& path) {
    MyHttpDownloader worker;
    QEventLoop loop;
    bool error = true;
    QObject::connect(&worker, &MyHttpDownloader::DownAllFinished, &loop,
                     [&](int, QString, bool failed, MyHttpDownloader*) {
                         error = failed;
                         loop.quit();
                     });
    QFile::remove(path);
    QElapsedTimer t;
    t.start();
    if (!worker.StartDownload(QUrl(url), path))
        return -1;
    loop.exec();
    const double ms = t.nsecsElapsed() / 1e6;
    return error ? -1 : ms;
}

// curl's own transfer time (time_total) in milliseconds; -1 when it failed.
double CurlMs(const QString& url, const QString& path) {
    QFile::remove(path);
    QProcess curl;
    curl.start(QStringLiteral("curl"), {QStringLiteral("-s"), QStringLiteral("-f"), QStringLiteral("-o"),
                                        path, QStringLiteral("-w"), QStringLiteral("%{time_total}"), url});
    if (!curl.waitForFinished(-1) || curl.exitStatus() != QProcess::NormalExit || curl.exitCode() != 0)
        return -1;
    bool ok = false;
    const double seconds = QString::fromLatin1(curl.readAllStandardOutput()).trimmed().toDouble(&ok);
    return ok ? seconds * 1000 : -1;
}

// The timed part: the large file through both sides, then the thumbnails; the exit code.
int Measure(const QTemporaryDir& home, const QString& base, const QByteArray& md5, qint64 megabytes, int runs,
            int thumbs, int workers) {
    qputenv("KIV_HOST_STATIC_ALT", (base + QStringLiteral("/static_alt")).toUtf8());
    EndpointConstants::Reload();

    const QString url = base + QStringLiteral("/static/big.bin");
    const QString target = home.filePath(QStringLiteral("big.bin"));
    // Every run counts, the first of each side too (the service's first connection, a cold page cache); the
    // first run of each side also checks, after its timing, that the whole file arrived.
    std::vector<double> workerMs, curlMs;
    const qint64 size = megabytes << 20;
    for (int i = 0; i < runs; ++i) {
        for (int side = 0; side < 2; ++side) {
            const bool workerTurn = (i + side) % 2 == 0;
            const double ms = workerTurn ? WorkerMs(url, target) : CurlMs(url, target);
            if (ms < 0 || QFileInfo(target).size() != size) {
                std::fprintf(stderr, "%s\n", workerTurn ? "a timed download was not whole"
                                                         : "curl is missing or did not fetch the whole file");
                return 3;
            }
            if (i == 0 && FileMd5(target) != md5) {
                std::fprintf(stderr, "%s did not fetch the file as it is\n", workerTurn ? "the download worker" : "curl");
                return 3;
            }
            (workerTurn ? workerMs : curlMs).push_back(ms);
        }
    }
    QFile::remove(target);

    const double worker = Bench::FiguresOf(workerMs).median;
    const double curl = Bench::FiguresOf(curlMs).median;
    const double mb = double(megabytes);
    std::printf(
        "download: %lld MB on loopback from a separate service process, %d alternating runs per side\n",
        static_cast<long long>(megabytes), runs);
    std::printf("  download worker: median %8.1f ms  %8.1f MB/s\n", worker, mb / (worker / 1e3));
    std::printf("  curl time_total: median %8.1f ms  %8.1f MB/s\n", curl, mb / (curl / 1e3));
    std::printf("  throughput ratio (curl time / worker time): %.2f (target: at least 0.80)\n",
                curl / worker);
    std::fflush(stdout);

    // Thumbnails: small pictures of 4 to 12 KB, all queued at once and woken once.
    BenchLoader loader(workers, base, thumbs);
    QEventLoop loop;
    loader.onDone = [&loop] { loop.quit(); };
    loader.Init(130);
    for (int id = 1; id <= thumbs; ++id)
        loader.AddTask(id);
    QElapsedTimer t;
    t.start();
    loader.WakeUp();
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    guard.start(int(thumbs) * 200 + 10000);
    loop.exec();
    const qint64 ns = t.nsecsElapsed();
    std::printf("thumbnails: %d through the loop scheduler (%d workers, one start per 50 ms tick)\n", thumbs,
                workers);
    std::printf("  stored %d, failed %d in %.1f s: %.1f files/s\n", loader.succeeded, loader.failures,
                ns / 1e9, loader.succeeded / (ns / 1e9));
    Bench::PrintLoad();
    return loader.succeeded == thumbs ? 0 : 4;
}

} // namespace

int main(int argc, char** argv) {
    return Bench::RunServedBench(argc, argv, 500, Serve, [](QCoreApplication&, const QStringList& args,
                                                          qint64 megabytes, Bench::ServedStart& start) {
        const int runs = args.size() > 2 ? qMax(1, args.at(2).toInt()) : 5;
        const int thumbs = args.size() > 3 ? qMax(1, args.at(3).toInt()) : 1000;
        const int workers = args.size() > 4 ? qMax(1, args.at(4).toInt()) : 5;
        const QList<QByteArray> ready = start.server.FirstLine().split(' ');
        const QString base = QString::fromLatin1(ready.value(0));
        const QByteArray md5 = ready.value(1);
        return Measure(start.home, base, md5, megabytes, runs, thumbs, workers);
    });
}
