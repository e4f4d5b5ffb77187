// Transfer benchmarks against the test service on loopback:
//  1. one large file through the download worker and through curl, printed as a throughput ratio;
//  2. many small thumbnails through the loop scheduler, printed as files per second.
// Usage: kiv-bench-transfer [size in MB (500)] [runs (3)] [thumbnails (1000)] [workers (5)]
#include "EndpointConstants.h"
#include "MyHttpDownloader.h"
#include "PathGlobals.h"
#include "PicLoopDownLoader.h"
#include "TestService.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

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

bool sameContent(const QString& path, const QByteArray& expected) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && f.size() == expected.size() && f.readAll() == expected;
}

qint64 downloadWithWorker(const QString& url, const QString& path, bool* ok) {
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
    if (!worker.StartDownload(QUrl(url), path)) {
        *ok = false;
        return 0;
    }
    loop.exec();
    const qint64 ns = t.nsecsElapsed();
    *ok = !error;
    return ns;
}

qint64 downloadWithCurl(const QString& url, const QString& path, bool* ok) {
    QFile::remove(path);
    QProcess curl;
    QElapsedTimer t;
    t.start();
    curl.start(QStringLiteral("curl"),
               {QStringLiteral("-s"), QStringLiteral("-f"), QStringLiteral("-o"), path, url});
    *ok = curl.waitForFinished(-1) && curl.exitStatus() == QProcess::NormalExit && curl.exitCode() == 0;
    return t.nsecsElapsed();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qint64 megabytes = args.size() > 1 ? args.at(1).toLongLong() : 500;
    const int runs = args.size() > 2 ? qMax(1, args.at(2).toInt()) : 3;
    const int thumbs = args.size() > 3 ? qMax(1, args.at(3).toInt()) : 1000;
    const int workers = args.size() > 4 ? qMax(1, args.at(4).toInt()) : 5;

    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    PathGlobals::InitUserDataPath();

    TestService service;
    if (!service.start()) {
        std::fprintf(stderr, "the test service cannot listen\n");
        return 2;
    }
    service.exportHostEnvironment();
    EndpointConstants::Reload();

    QByteArray big(int(megabytes << 20), Qt::Uninitialized);
    QRandomGenerator(20261214).fillRange(reinterpret_cast<quint32*>(big.data()), big.size() / 4);
    TestService::Reply bigReply = TestService::Reply::raw(big, "application/octet-stream");
    bigReply.chunkBytes = 1 << 20;
    service.setReply("/static/big.bin", bigReply);
    const QString url = service.baseUrl() + QStringLiteral("/static/big.bin");
    const QString target = home.filePath(QStringLiteral("big.bin"));

    // One untimed pass of each warms the page cache and the service.
    bool ok = false;
    downloadWithWorker(url, target, &ok);
    if (!ok || !sameContent(target, big)) {
        std::fprintf(stderr, "the download worker did not fetch the whole file\n");
        return 3;
    }
    downloadWithCurl(url, target, &ok);
    if (!ok || !sameContent(target, big)) {
        std::fprintf(stderr, "curl is missing or did not fetch the whole file\n");
        return 3;
    }

    qint64 bestWorker = -1, bestCurl = -1;
    for (int i = 0; i < runs; ++i) {
        bool workerOk = false, curlOk = false;
        const qint64 w = downloadWithWorker(url, target, &workerOk);
        workerOk = workerOk && QFileInfo(target).size() == big.size();
        const qint64 c = downloadWithCurl(url, target, &curlOk);
        curlOk = curlOk && QFileInfo(target).size() == big.size();
        if (!workerOk || !curlOk) {
            std::fprintf(stderr, "a timed download was not whole\n");
            return 3;
        }
        bestWorker = bestWorker < 0 ? w : qMin(bestWorker, w);
        bestCurl = bestCurl < 0 ? c : qMin(bestCurl, c);
    }
    service.clearRoutes();
    big.clear();
    big.squeeze();
    QFile::remove(target);

    const double mb = double(megabytes);
    const double workerRate = mb / (bestWorker / 1e9);
    const double curlRate = mb / (bestCurl / 1e9);
    std::printf("download: %lld MB on loopback, best of %d runs\n", static_cast<long long>(megabytes), runs);
    std::printf("  download worker: %8.1f ms  %8.1f MB/s\n", bestWorker / 1e6, workerRate);
    std::printf("  curl:            %8.1f ms  %8.1f MB/s\n", bestCurl / 1e6, curlRate);
    std::printf("  throughput ratio: %.2f of curl (target: at least 0.80)\n", workerRate / curlRate);
    std::fflush(stdout);

    // Thumbnails: small pictures of 4 to 12 KB, all queued at once and woken once.
    service.setPrefixHandler("/static/thumbs/", [](const TestService::Request& req) {
        const int id = req.path.mid(int(qstrlen("/static/thumbs/"))).toInt();
        return TestService::Reply::raw(QByteArray(4096 + (id * 37) % 8192, char('a' + id % 26)),
                                       "image/jpeg");
    });
    BenchLoader loader(workers, service.baseUrl(), thumbs);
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
    return loader.succeeded == thumbs ? 0 : 4;
}
