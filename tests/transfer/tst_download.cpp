#include "MyHttpDownloader.h"
#include "EndpointConstants.h"
#include "PathGlobals.h"
#include "TestService.h"
#include "TransferTestSupport.h"

#include <QElapsedTimer>
#include <QNetworkInformation>
#include <QFile>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <memory>
#include <QTest>

namespace {

QByteArray pattern(int size) {
    QByteArray out(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        out[i] = char('a' + (i * 7) % 26);
    return out;
}

// The process's resident memory now, from /proc/self/statm.
qint64 ResidentBytes() {
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = f.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() * 4096 : -1;
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Answers "Range: bytes=A-B" and "bytes=A-" from a fixed body with 206.
TestService::Reply rangeReply(const TestService::Request& req, const QByteArray& body) {
    const QByteArray range = req.header("range");
    if (!range.startsWith("bytes="))
        return TestService::Reply::raw(body, "application/octet-stream");
    const QList<QByteArray> ends = range.mid(6).split('-');
    const qint64 from = ends.value(0).toLongLong();
    const qint64 to = ends.value(1).isEmpty() ? body.size() - 1 : ends.value(1).toLongLong();
    TestService::Reply r =
        TestService::Reply::raw(body.mid(from, to - from + 1), "application/octet-stream", 206);
    r.headers.append({"Content-Range", "bytes " + QByteArray::number(from) + '-' + QByteArray::number(to) +
                                           '/' + QByteArray::number(body.size())});
    return r;
}

// A worker whose disk takes `room` bytes and then refuses, as a full disk does: the write that passes the
// room is cut short, and every later one fails. Counts the writes asked of it after that.
class FullDiskDownloader : public MyHttpDownloader {
public:
    qint64 room = 0;
    bool full = false;
    int writesAfterFull = 0;

protected:
    qint64 WriteToTarget(const char* data, qint64 size) override {
        if (full) {
            ++writesAfterFull;
            return -1;
        }
        if (size <= room) {
            room -= size;
            return MyHttpDownloader::WriteToTarget(data, size);
        }
        full = true;
        const qint64 fits = room;
        room = 0;
        return fits > 0 ? MyHttpDownloader::WriteToTarget(data, fits) : -1;
    }
};

} // namespace

class TestDownload : public TransferServiceTest {
    Q_OBJECT
private:
    QString dir;

    // Runs one download to its end and returns the finish signal's arguments.
    QList<QVariant> download(MyHttpDownloader& worker, const QString& url, const QString& path,
                             bool* started = nullptr) {
        QSignalSpy finished(&worker, &MyHttpDownloader::DownAllFinished);
        const bool ok = worker.StartDownload(QUrl(url), path);
        if (started)
            *started = ok;
        if (finished.isEmpty() && !finished.wait(StateWaitMs()))
            return {};
        return finished.takeFirst();
    }

private slots:
    void initTestCase() {
        QVERIFY(home.isValid());
        home.Enter();
        QVERIFY(service.start());
        UseServiceHosts();
        dir = home.path() + QStringLiteral("/dl/");
        QVERIFY(QDir().mkpath(dir));
    }

    void init() { ForgetLastTest(); }

    // How the end of an answer decides the result: length known or not, empty, cut off, error status.
    void answerEnds_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("noLength");
        QTest::addColumn<int>("cutAfter");
        QTest::addColumn<bool>("error");
        QTest::addColumn<bool>("lastProgress"); // a progress signal with done == total came

        QTest::newRow("with length") << 200 << 300000 << false << -1 << false << true;
        QTest::newRow("without length") << 200 << 300000 << true << -1 << false << true;
        QTest::newRow("empty with length") << 200 << 0 << false << -1 << true << false;
        QTest::newRow("empty without length") << 200 << 0 << true << -1 << true << false;
        QTest::newRow("cut off") << 200 << 300000 << false << 1000 << true << false;
        // An error answer's body is the service's message: none of it counts as the file's progress.
        QTest::newRow("not found") << 404 << 9 << false << -1 << true << false;
        QTest::newRow("server error") << 500 << 21 << false << -1 << true << false;
        QTest::newRow("server error without length") << 500 << 21 << true << -1 << true << false;
    }
    void answerEnds() {
        QFETCH(int, status);
        QFETCH(int, size);
        QFETCH(bool, noLength);
        QFETCH(int, cutAfter);
        QFETCH(bool, error);
        QFETCH(bool, lastProgress);

        const QByteArray body = pattern(size);
        TestService::Reply reply = TestService::Reply::raw(body, "application/octet-stream", status);
        reply.noContentLength = noLength;
        reply.cutAfter = cutAfter;
        service.setReply("/static/file.bin", reply);

        MyHttpDownloader worker;
        worker.SetTask(7, staticUrl(QStringLiteral("file.bin")));
        QSignalSpy progress(&worker, &MyHttpDownloader::Signal_ProgressChanged);
        const QString path = dir + QStringLiteral("file.bin");
        const QList<QVariant> end = download(worker, staticUrl(QStringLiteral("file.bin")), path);
        QCOMPARE(end.size(), 4);
        QCOMPARE(end.at(0).toInt(), 7);
        QCOMPARE(end.at(1).toString(), staticUrl(QStringLiteral("file.bin")));
        QCOMPARE(end.at(2).toBool(), error);
        QCOMPARE(end.at(3).value<MyHttpDownloader*>(), &worker);
        // A failed download leaves no partial file behind.
        if (error)
            QVERIFY(!QFile::exists(path));
        else
            QCOMPARE(readFile(path), body);

        bool sawLast = false;
        for (const QList<QVariant>& p : progress) {
            QCOMPARE(p.at(0).toInt(), 7);
            if (p.at(1).toLongLong() > 0 && p.at(1) == p.at(2))
                sawLast = true;
        }
        QCOMPARE(sawLast, lastProgress);
        if (status >= 400)
            QCOMPARE(progress.count(), 0);
        // Without a length nothing counts as growth; only the network layer's closing notice, which
        // gives the total it counted, makes a signal.
        if (noLength && status < 400)
            QCOMPARE(progress.count(), size > 0 ? 1 : 0);
        // With a length, a signal comes only when the percentage grew by more than one point, or for the end.
        double lastPercent = 0;
        for (const QList<QVariant>& p : progress) {
            const qint64 done = p.at(1).toLongLong();
            const qint64 total = p.at(2).toLongLong();
            if (total <= 0 || (done > 0 && done == total))
                continue;
            const double percent = double(done) * 100.0 / double(total);
            QVERIFY2(percent > lastPercent + 1.0, qPrintable(QStringLiteral("%1 after %2").arg(percent).arg(lastPercent)));
            lastPercent = percent;
        }
        // The worker reset itself for the next task.
        QCOMPARE(worker.TaskId(), 0);
    }

    // A body past the worker's limit, announced or streaming without end, stops there: the download fails,
    // its partial file goes and reading ends long before the body would. Up to the limit, or without a
    // limit, it is written whole.
    void sizeLimit_data() {
        QTest::addColumn<qint64>("limit");    // 0: none
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<bool>("announced");
        QTest::addColumn<bool>("redirectFirst"); // the body comes with a redirect answer
        QTest::addColumn<bool>("error");
        const qint64 limit = 200000;
        // The service's own bound for a body "without end": a worker that never stops still finishes.
        const qint64 endless = 256LL * 1024 * 1024;
        QTest::newRow("at the limit, announced") << limit << limit << true << false << false;
        QTest::newRow("at the limit, not announced") << limit << limit << false << false << false;
        QTest::newRow("no limit") << qint64(0) << 3 * limit << false << false << false;
        QTest::newRow("one byte past, announced") << limit << limit + 1 << true << false << true;
        QTest::newRow("one byte past, not announced") << limit << limit + 1 << false << false << true;
        QTest::newRow("without end, announced") << limit << endless << true << false << true;
        QTest::newRow("without end, not announced") << limit << endless << false << false << true;
        QTest::newRow("redirect whose body has no end") << limit << endless << false << true << true;
    }
    void sizeLimit() {
        QFETCH(qint64, limit);
        QFETCH(qint64, bytes);
        QFETCH(bool, announced);
        QFETCH(bool, redirectFirst);
        QFETCH(bool, error);
        TestService::Reply reply = TestService::Reply::raw(QByteArray(), "image/jpeg");
        reply.streamBytes = bytes;
        reply.noContentLength = !announced;
        if (redirectFirst) {
            reply.status = 302;
            reply.headers.append({QByteArray("Location"), QByteArray("/static/small.jpg")});
            service.setReply("/static/small.jpg", TestService::Reply::raw("small", "image/jpeg"));
        }
        service.setReply("/static/big.jpg", reply);
        const qint64 sentBefore = service.piecesWritten();
        const QString path = dir + QStringLiteral("big.jpg");
        MyHttpDownloader worker;
        worker.SetMaxBytes(limit);
        const QList<QVariant> end = download(worker, staticUrl(QStringLiteral("big.jpg")), path);
        QCOMPARE(end.value(2).toBool(), error);
        if (error) {
            QVERIFY(!QFile::exists(path));
            QVERIFY(service.piecesWritten() - sentBefore < 64LL * 1024 * 1024);
        } else {
            QCOMPARE(QFileInfo(path).size(), bytes);
        }
    }

    // A write the disk refuses, the first one or one cut short midway, fails the download at once with its
    // reason: nothing more is written, a whole download's partial file goes, and a range keeps the file it
    // shares with the other ranges.
    void failedWriteFailsAtOnce_data() {
        QTest::addColumn<qint64>("room");
        QTest::addColumn<bool>("ranged");
        QTest::newRow("first write refused") << qint64(0) << false;
        QTest::newRow("cut short midway") << qint64(100000) << false;
        QTest::newRow("a range, first write refused") << qint64(0) << true;
        QTest::newRow("a range, cut short midway") << qint64(100000) << true;
    }
    void failedWriteFailsAtOnce() {
        QFETCH(qint64, room);
        QFETCH(bool, ranged);
        const QByteArray body = pattern(4 * 1024 * 1024);
        service.setHandler("/static/full.bin",
                           [body](const TestService::Request& req) { return rangeReply(req, body); });
        const QString path = dir + QStringLiteral("full.bin");
        QFile::remove(path);
        if (ranged) {
            QFile other(path);
            QVERIFY(other.open(QIODevice::WriteOnly));
            QCOMPARE(other.write("other ranges"), qint64(12));
        }
        FullDiskDownloader worker;
        worker.room = room;
        QSignalSpy finished(&worker, &MyHttpDownloader::DownAllFinished);
        const QUrl url(staticUrl(QStringLiteral("full.bin")));
        QVERIFY(ranged ? worker.StartRangeDownload(url, path, 0, body.size() - 1)
                       : worker.StartDownload(url, path));
        QVERIFY(finished.wait(StateWaitMs()));
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(2).toBool(), true);
        QVERIFY(worker.full);
        QCOMPARE(worker.writesAfterFull, 0);
        QVERIFY2(worker.GetErrorText().startsWith(QStringLiteral("Error:Cannot write file: ")),
                 qPrintable(worker.GetErrorText()));
        if (ranged)
            QCOMPARE(readFile(path).left(int(qMax<qint64>(room, 12))),
                     room > 0 ? body.left(int(room)) : QByteArray("other ranges"));
        else
            QVERIFY(!QFile::exists(path));
    }

    void sendsOnlyTheRefererHeader() {
        service.setReply("/static/r.bin", TestService::Reply::raw("abc", "application/octet-stream"));
        MyHttpDownloader worker;
        const QList<QVariant> end =
            download(worker, staticUrl(QStringLiteral("r.bin")), dir + QStringLiteral("r.bin"));
        QCOMPARE(end.value(2).toBool(), false);
        const TestService::Request req = service.lastRequest();
        QCOMPARE(req.method, QByteArray("GET"));
        QCOMPARE(req.header("referer"), (service.baseUrl() + QStringLiteral("/static_alt")).toUtf8());
        QVERIFY(req.header("range").isEmpty());
    }

    // "/static/chain/N" redirects to N-1 until 0, which answers the file.
    void redirectChains_data() {
        QTest::addColumn<int>("hops");
        QTest::addColumn<QByteArray>("redirectBody");
        QTest::addColumn<bool>("relative");
        QTest::addColumn<bool>("error");

        QTest::newRow("one hop, empty redirect body") << 1 << QByteArray() << false << false;
        QTest::newRow("nine hops") << 9 << QByteArray() << false << false;
        QTest::newRow("nine hops with bodies") << 9 << QByteArray("moved elsewhere") << false << false;
        QTest::newRow("relative location") << 3 << QByteArray("see other") << true << false;
        QTest::newRow("ten hops") << 10 << QByteArray() << false << true;
        QTest::newRow("ten hops with bodies") << 10 << QByteArray("moved") << false << true;
    }
    void redirectChains() {
        QFETCH(int, hops);
        QFETCH(QByteArray, redirectBody);
        QFETCH(bool, relative);
        QFETCH(bool, error);

        const QByteArray finalBody = pattern(5000);
        const QByteArray base = service.baseUrl().toUtf8();
        service.setPrefixHandler("/static/chain/", [=](const TestService::Request& req) {
            const int n = req.path.mid(QByteArray("/static/chain/").size()).toInt();
            if (n == 0)
                return TestService::Reply::raw(finalBody, "application/octet-stream");
            TestService::Reply r = TestService::Reply::raw(redirectBody, "text/plain", 302);
            const QByteArray next = "/static/chain/" + QByteArray::number(n - 1);
            r.headers.append({"Location", relative ? next : base + next});
            return r;
        });

        // An older, longer file at the target never leaves its tail behind.
        const QString path = dir + QStringLiteral("chain.bin");
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write(QByteArray(20000, 'X'));
        }
        MyHttpDownloader worker;
        const QList<QVariant> end = download(worker, staticUrl(QStringLiteral("chain/%1").arg(hops)), path);
        QCOMPARE(end.value(2).toBool(), error);
        QCOMPARE(service.requestCount(), qMin(hops, 9) + 1);
        if (!error)
            QCOMPARE(readFile(path), finalBody);
    }

    // A redirected ranged request asks the new place for the same range.
    void redirectKeepsTheRange() {
        const QByteArray body = pattern(1000);
        const QByteArray base = service.baseUrl().toUtf8();
        TestService::Reply moved = TestService::Reply::raw(QByteArray(), "text/plain", 301);
        moved.headers.append({QByteArray("Location"), QByteArray(base + "/static/range.bin")});
        service.setReply("/static/moved.bin", moved);
        service.setHandler("/static/range.bin",
                           [body](const TestService::Request& req) { return rangeReply(req, body); });
        const QString path = dir + QStringLiteral("moved.bin");
        QFile::remove(path);
        MyHttpDownloader worker;
        const QList<QVariant> end =
            download(worker, QStringLiteral("100,199") + staticUrl(QStringLiteral("moved.bin")), path);
        QCOMPARE(end.value(2).toBool(), false);
        QCOMPARE(service.requestCount(), 2);
        QCOMPARE(service.lastRequest().path, QByteArray("/static/range.bin"));
        QCOMPARE(service.lastRequest().header("range"), QByteArray("bytes=100-199"));
        QCOMPARE(readFile(path).mid(100), body.mid(100, 100));
    }

    // A location that leaves http and https is not followed anywhere.
    void redirectToAnotherSchemeFails() {
        TestService::Reply r = TestService::Reply::raw("moved", "text/plain", 302);
        r.headers.append({QByteArray("Location"), QByteArray("file:///etc/hostname")});
        service.setReply("/static/away.bin", r);
        const QString path = dir + QStringLiteral("away.bin");
        MyHttpDownloader worker;
        const QList<QVariant> end = download(worker, staticUrl(QStringLiteral("away.bin")), path);
        QCOMPARE(end.value(2).toBool(), true);
        QCOMPARE(worker.GetErrorText(), QStringLiteral("Error:URL must start with 'http:'"));
        QCOMPARE(QFileInfo(path).size(), 0);
    }

    // A stalled answer ends as a failure after the inactivity limit, once, and leaves nothing behind
    // that could reach the worker's next task.
    void stalledServerTimesOut_data() {
        QTest::addColumn<bool>("never");
        QTest::newRow("stalls inside the body") << false;
        QTest::newRow("never answers") << true;
    }
    void stalledServerTimesOut() {
        QFETCH(bool, never);
        TestService::Reply stall = TestService::Reply::raw(pattern(100000), "application/octet-stream");
        stall.never = never;
        stall.stallAfter = never ? -1 : 2000;
        service.setReply("/static/stall.bin", stall);
        service.setReply("/static/next.bin",
                         TestService::Reply::raw(pattern(3000), "application/octet-stream"));

        MyHttpDownloader worker;
        worker.SetTimeoutSeconds(1);
        QSignalSpy finished(&worker, &MyHttpDownloader::DownAllFinished);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(worker.StartDownload(QUrl(staticUrl(QStringLiteral("stall.bin"))),
                                     dir + QStringLiteral("stall.bin")));
        QVERIFY(finished.wait(StateWaitMs()));
        QVERIFY(clock.elapsed() >= 900);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(2).toBool(), true);

        // The same worker serves the next task with a clean file and one end report.
        finished.clear();
        const QString next = dir + QStringLiteral("next.bin");
        QVERIFY(worker.StartDownload(QUrl(staticUrl(QStringLiteral("next.bin"))), next));
        QVERIFY(finished.wait(StateWaitMs()));
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(2).toBool(), false);
        QCOMPARE(readFile(next), pattern(3000));
        QVERIFY(!QFile::exists(dir + QStringLiteral("stall.bin")));
    }

    // A failed download removes only the file it wrote: one that has taken the name meanwhile (another
    // download of the same file, say) stays.
    void failureLeavesAFileThatTookTheNameAlone() {
        TestService::Reply stall = TestService::Reply::raw(pattern(100000), "application/octet-stream");
        stall.stallAfter = 2000;
        service.setReply("/static/stall.bin", stall);
        MyHttpDownloader worker;
        worker.SetTimeoutSeconds(1);
        QSignalSpy finished(&worker, &MyHttpDownloader::DownAllFinished);
        const QString path = dir + QStringLiteral("taken.bin");
        QVERIFY(worker.StartDownload(QUrl(staticUrl(QStringLiteral("stall.bin"))), path));
        // The download has made its file; another one takes the name while this one stalls.
        QVERIFY(QFile::remove(path));
        QFile other(path);
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("another download");
        other.close();

        QVERIFY(finished.wait(StateWaitMs()));
        QCOMPARE(finished.at(0).at(2).toBool(), true);
        QCOMPARE(readFile(path), QByteArray("another download"));
    }

    // The inactivity limit counts from the last chunk, not from the start: a slow answer that keeps
    // sending is whole even when it takes longer than the limit.
    void steadyChunksKeepTheTimerAlive() {
        QTcpServer drip;
        QVERIFY(drip.listen(QHostAddress::LocalHost));
        const QByteArray chunk = pattern(100);
        static constexpr int kChunks = 6;
        QList<QTcpSocket*> clients;
        connect(&drip, &QTcpServer::newConnection, this, [&] {
            QTcpSocket* client = drip.nextPendingConnection();
            clients << client;
            client->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                          QByteArray::number(chunk.size() * kChunks) + "\r\nConnection: close\r\n\r\n");
            auto* timer = new QTimer(client);
            auto sent = std::make_shared<int>(0);
            connect(timer, &QTimer::timeout, client, [client, timer, chunk, sent] {
                client->write(chunk);
                if (++*sent == kChunks) {
                    timer->stop();
                    client->disconnectFromHost();
                }
            });
            timer->start(350);
        });

        MyHttpDownloader worker;
        worker.SetTimeoutSeconds(1);
        QElapsedTimer clock;
        clock.start();
        const QString path = dir + QStringLiteral("drip.bin");
        const QList<QVariant> end =
            download(worker, QStringLiteral("http://127.0.0.1:%1/drip.bin").arg(drip.serverPort()), path);
        QCOMPARE(end.value(2).toBool(), false);
        QVERIFY(clock.elapsed() > 1500);
        QByteArray expected;
        for (int i = 0; i < kChunks; ++i)
            expected += chunk;
        QCOMPARE(readFile(path), expected);
    }

    void negativeTimeoutDisablesTimer() {
        TestService::Reply slow = TestService::Reply::raw("late but whole", "application/octet-stream");
        slow.delayMs = 1500;
        service.setReply("/static/slow.bin", slow);
        MyHttpDownloader worker;
        worker.SetTimeoutSeconds(1);
        worker.SetTimeoutSeconds(-5);
        const QList<QVariant> end =
            download(worker, staticUrl(QStringLiteral("slow.bin")), dir + QStringLiteral("slow.bin"));
        QCOMPARE(end.value(2).toBool(), false);
    }

    // An address text with a byte range in front of it.
    void rangedAddresses_data() {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QByteArray>("rangeHeader");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("length");

        QTest::newRow("0,99") << QStringLiteral("0,99") << QByteArray("bytes=0-99") << 0 << 100;
        QTest::newRow("100,199") << QStringLiteral("100,199") << QByteArray("bytes=100-199") << 100 << 100;
        QTest::newRow("one field") << QStringLiteral("77") << QByteArray("bytes=0-") << 0 << 1000;
        QTest::newRow("to not above from")
            << QStringLiteral("500,20") << QByteArray("bytes=500-") << 500 << 500;
        QTest::newRow("not a number") << QStringLiteral("ab,10") << QByteArray("bytes=0-10") << 0 << 11;
    }
    void rangedAddresses() {
        QFETCH(QString, prefix);
        QFETCH(QByteArray, rangeHeader);
        QFETCH(int, from);
        QFETCH(int, length);

        const QByteArray body = pattern(1000);
        service.setHandler("/static/range.bin",
                           [body](const TestService::Request& req) { return rangeReply(req, body); });
        const QString path = dir + QStringLiteral("range.bin");
        QFile::remove(path);
        MyHttpDownloader worker;
        const QList<QVariant> end = download(worker, prefix + staticUrl(QStringLiteral("range.bin")), path);
        QCOMPARE(end.value(2).toBool(), false);
        QCOMPARE(service.requestCount(), 1);
        QCOMPARE(service.lastRequest().header("range"), rangeHeader);
        QCOMPARE(service.lastRequest().header("referer"),
                 (service.baseUrl() + QStringLiteral("/static_alt")).toUtf8());
        // The slice lands at its own offset of the file.
        const QByteArray file = readFile(path);
        QCOMPARE(file.size(), from + length);
        QCOMPARE(file.mid(from), body.mid(from, length));
    }

    void plainAddressIsNotRanged() {
        service.setHandler("/static/range.bin",
                           [](const TestService::Request& req) { return rangeReply(req, pattern(50)); });
        MyHttpDownloader worker;
        const QList<QVariant> end =
            download(worker, staticUrl(QStringLiteral("range.bin")), dir + QStringLiteral("plain.bin"));
        QCOMPARE(end.value(2).toBool(), false);
        QVERIFY(service.lastRequest().header("range").isEmpty());
    }

    // Ranges written into one file by two requests keep each other's bytes.
    void rangesFillOneFile() {
        const QByteArray body = pattern(400);
        service.setHandler("/static/range.bin",
                           [body](const TestService::Request& req) { return rangeReply(req, body); });
        const QString path = dir + QStringLiteral("parts.bin");
        QFile::remove(path);
        MyHttpDownloader worker;
        QSignalSpy finished(&worker, &MyHttpDownloader::DownAllFinished);
        QVERIFY(worker.StartRangeDownload(QUrl(staticUrl(QStringLiteral("range.bin"))), path, 200, 399));
        QVERIFY(finished.wait(StateWaitMs()));
        QVERIFY(worker.StartRangeDownload(QUrl(staticUrl(QStringLiteral("range.bin"))), path, 0, 199));
        QVERIFY(finished.wait(StateWaitMs()));
        QCOMPARE(finished.count(), 2);
        QCOMPARE(finished.at(0).at(2).toBool(), false);
        QCOMPARE(finished.at(1).at(2).toBool(), false);
        QCOMPARE(readFile(path), body);
    }

    // Addresses and paths refused before anything is sent: a failed end is reported at once.
    void refusedStarts_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("text");

        QTest::newRow("invalid") << QStringLiteral("http://exa mple.com:99999/x") << QStringLiteral("x.bin")
                                 << QStringLiteral("Error:URL has specify a invalid name.");
        QTest::newRow("ftp") << QStringLiteral("ftp://127.0.0.1/x.bin") << QStringLiteral("x.bin")
                             << QStringLiteral("Error:URL must start with 'http:'");
        QTest::newRow("file") << QStringLiteral("file:///etc/hostname") << QStringLiteral("x.bin")
                              << QStringLiteral("Error:URL must start with 'http:'");
        QTest::newRow("empty path") << QStringLiteral("http://127.0.0.1:1") << QStringLiteral("x.bin")
                                    << QStringLiteral("Error:URL's path is empty.");
        QTest::newRow("empty file path") << QStringLiteral("http://127.0.0.1:1/x.bin") << QString()
                                         << QStringLiteral("Error:invalid filePath.");
        QTest::newRow("file cannot open")
            << QStringLiteral("http://127.0.0.1:1/x.bin") << QStringLiteral("nodir/x.bin")
            << QStringLiteral("Error:Cannot open file.");
    }
    void refusedStarts() {
        QFETCH(QString, url);
        QFETCH(QString, file);
        QFETCH(QString, text);
        MyHttpDownloader worker;
        worker.SetTask(3, url);
        QSignalSpy finished(&worker, &MyHttpDownloader::DownAllFinished);
        QVERIFY(!worker.StartDownload(QUrl(url), file.isEmpty() ? QString() : dir + file));
        QCOMPARE(finished.count(), 1); // synchronous
        QCOMPARE(finished.at(0).at(0).toInt(), 3);
        QCOMPARE(finished.at(0).at(2).toBool(), true);
        QCOMPARE(worker.GetErrorText(), text);
        QCOMPARE(service.requestCount(), 0);
    }

    // "https" is accepted like "http": the request goes out (here it fails, the loopback service speaks
    // plain HTTP), and the end is a failure reported later, not a refusal.
    void httpsIsAccepted() {
        MyHttpDownloader worker;
        QSignalSpy finished(&worker, &MyHttpDownloader::DownAllFinished);
        const QString url = QStringLiteral("https://127.0.0.1:%1/static/x.bin").arg(service.port());
        QVERIFY(worker.StartDownload(QUrl(url), dir + QStringLiteral("tls.bin")));
        QVERIFY(finished.isEmpty());
        QVERIFY(finished.wait(StateWaitMs()));
        QCOMPARE(finished.at(0).at(2).toBool(), true);
        QVERIFY(worker.GetErrorText() != QStringLiteral("Error:URL must start with 'http:'"));
    }

    void cancelEndsRunningDownload() {
        TestService::Reply stall = TestService::Reply::raw(pattern(10000), "application/octet-stream");
        stall.stallAfter = 100;
        service.setReply("/static/stall.bin", stall);
        MyHttpDownloader worker;
        worker.SetTask(9, QStringLiteral("u"));
        QSignalSpy finished(&worker, &MyHttpDownloader::DownAllFinished);
        QVERIFY(worker.StartDownload(QUrl(staticUrl(QStringLiteral("stall.bin"))),
                                     dir + QStringLiteral("c.bin")));
        QTRY_COMPARE(service.requestCount(), 1);
        worker.Cancel();
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).toInt(), 9);
        QCOMPARE(finished.at(0).at(2).toBool(), true);
        QCOMPARE(worker.GetErrorText(), QStringLiteral("Error:NetworkError code:user cancel..."));
        QVERIFY(!QFile::exists(dir + QStringLiteral("c.bin")));
        // An idle worker has nothing to cancel and reports nothing.
        worker.Cancel();
        QCOMPARE(finished.count(), 1);
    }

    // While the file cannot keep up (here: the worker's thread is held up, as a slow disk holds it), the
    // network layer stops reading once the worker's read buffer is full, so the answer does not pile up in
    // the process's memory; the service is held back by the sockets instead.
    void slowWriterBoundsMemory() {
        constexpr int kBody = 96 << 20;
        const QByteArray body = pattern(kBody);
        TestService::Reply big = TestService::Reply::raw(body, "application/octet-stream");
        big.chunkBytes = 256 << 10;
        service.setReply("/static/big.bin", big);
        MyHttpDownloader worker;
        QSignalSpy finished(&worker, &MyHttpDownloader::DownAllFinished);
        const qint64 before = service.piecesWritten();
        const QString path = dir + QStringLiteral("big.bin");
        QVERIFY(worker.StartDownload(QUrl(staticUrl(QStringLiteral("big.bin"))), path));
        // Single passes of the event loop until the answer has begun, and no further: within one pass the
        // worker may read on as long as the network keeps up, which on a fast loopback is the whole answer.
        QElapsedTimer started;
        started.start();
        while (service.piecesWritten() == before && started.elapsed() < StateWaitMs()) {
            QCoreApplication::processEvents();
            QThread::usleep(200);
        }
        QVERIFY(service.piecesWritten() > before);
        const qint64 residentBefore = ResidentBytes();

        // Held up: no event of this thread runs until the service has stopped handing out data for a while.
        qint64 handedOut = service.piecesWritten() - before;
        QElapsedTimer sinceGrowth;
        sinceGrowth.start();
        QElapsedTimer overall;
        overall.start();
        while (sinceGrowth.elapsed() < 1000 && overall.elapsed() < 30000) {
            QThread::msleep(20);
            const qint64 now = service.piecesWritten() - before;
            if (now != handedOut) {
                handedOut = now;
                sinceGrowth.restart();
            }
        }
        const qint64 grown = ResidentBytes() - residentBefore;
        QVERIFY2(handedOut < kBody, qPrintable(QString::number(handedOut)));
        QVERIFY2(grown < 24 << 20, qPrintable(QString::number(grown)));

        QVERIFY(finished.wait(StateWaitMs()));
        QCOMPARE(finished.at(0).at(2).toBool(), false);
        QCOMPARE(QFileInfo(path).size(), qint64(kBody));
        QCOMPARE(readFile(path), body);
    }

    // A lost network ends the running download as failed, once; other reports and an idle worker change
    // nothing. Where a reachability backend is loaded, its own signal is what reaches the worker.
    void networkLossEndsTheDownload_data() {
        QTest::addColumn<QNetworkInformation::Reachability>("reachability");
        QTest::addColumn<bool>("ends");
        QTest::newRow("disconnected") << QNetworkInformation::Reachability::Disconnected << true;
        QTest::newRow("online") << QNetworkInformation::Reachability::Online << false;
        QTest::newRow("local only") << QNetworkInformation::Reachability::Local << false;
        QTest::newRow("unknown") << QNetworkInformation::Reachability::Unknown << false;
    }
    void networkLossEndsTheDownload() {
        QFETCH(QNetworkInformation::Reachability, reachability);
        QFETCH(bool, ends);
        TestService::Reply stall = TestService::Reply::raw(pattern(10000), "application/octet-stream");
        stall.stallAfter = 100;
        service.setReply("/static/stall.bin", stall);
        MyHttpDownloader worker;
        QSignalSpy finished(&worker, &MyHttpDownloader::DownAllFinished);
        auto report = [&](QNetworkInformation::Reachability r) {
            if (QNetworkInformation* info = QNetworkInformation::instance())
                emit info->reachabilityChanged(r);
            else
                worker.slot_networkAccessibleChanged(r);
        };

        report(reachability); // idle: nothing to end
        QCOMPARE(finished.count(), 0);

        worker.SetTask(4, QStringLiteral("t"));
        const QString path = dir + QStringLiteral("lost.bin");
        QVERIFY(worker.StartDownload(QUrl(staticUrl(QStringLiteral("stall.bin"))), path));
        QTRY_COMPARE(service.requestsTo("/static/stall.bin").size(), 1);
        report(reachability);
        if (!ends) {
            QCOMPARE(finished.count(), 0);
            worker.Cancel(); // still running until now
            QTRY_COMPARE(finished.count(), 1);
            QCOMPARE(worker.GetErrorText(), QStringLiteral("Error:NetworkError code:user cancel..."));
            return;
        }
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).toInt(), 4);
        QCOMPARE(finished.at(0).at(2).toBool(), true);
        QCOMPARE(worker.GetErrorText(), QStringLiteral("Error:NetworkError code:NetworkAccessibility:no..."));
        // The stopped answer reaches the worker no more: its next task ends once, cleanly.
        service.setReply("/static/after.bin",
                         TestService::Reply::raw(pattern(3000), "application/octet-stream"));
        QVERIFY(worker.StartDownload(QUrl(staticUrl(QStringLiteral("after.bin"))),
                                     dir + QStringLiteral("after.bin")));
        QVERIFY(finished.wait(StateWaitMs()));
        QCOMPARE(finished.count(), 2);
        QCOMPARE(finished.at(1).at(2).toBool(), false);
        QCOMPARE(readFile(dir + QStringLiteral("after.bin")), pattern(3000));
    }
};

QTEST_GUILESS_MAIN(TestDownload)
#include "tst_download.moc"
