#include "EndpointConstants.h"
#include "MyHttpDownloader.h"
#include "PathGlobals.h"
#include "PicLoopDownLoader.h"
#include "TestService.h"
#include "TransferTestSupport.h"
#include "UtilityLoopDownloader.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeFile(const QString& path, const QByteArray& data) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(data);
}

// The device and inode of a file; {-1, -1} when it is not there.
QPair<qint64, qint64> fileIdentity(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {-1, -1};
    return {qint64(info.st_dev), qint64(info.st_ino)};
}

void age(const QString& path, int seconds) {
    QFile f(path);
    if (f.open(QIODevice::ReadWrite))
        f.setFileTime(QDateTime::currentDateTime().addSecs(-seconds), QFileDevice::FileModificationTime);
}

// A scheduler kind that takes its addresses from a table and records every hook in order.
class TestLoader : public PicLoopDownLoader {
public:
    explicit TestLoader(int workers) : PicLoopDownLoader(workers) {}

    QMap<int, QString> urls;
    QStringList events;
    QMap<int, int> urlCalls;
    QString relativeOverride;
    qint64 maxBytes = -1; // -1: the scheduler's own limit (a picture's)

    bool FetchIds(QList<int>&) override { return false; }
    QString UrlOfId(int id) override {
        urlCalls[id] += 1;
        return urls.value(id);
    }
    void OnSucceeded(int id) override { events << QStringLiteral("ok:%1").arg(id); }
    void OnFailed(int id) override { events << QStringLiteral("fail:%1").arg(id); }
    void EmitFinished(QString path) override { events << QStringLiteral("emit:") + path; }
    qint64 MaxBytesOfUrl(const QString& url) override {
        return maxBytes < 0 ? PicLoopDownLoader::MaxBytesOfUrl(url) : maxBytes;
    }
    QString RelativePathOfUrl(QString url) override {
        return relativeOverride.isEmpty() ? PicLoopDownLoader::RelativePathOfUrl(url) : relativeOverride;
    }

    int ticks = 0;
    void timerEvent(QTimerEvent* event) override {
        ++ticks;
        PicLoopDownLoader::timerEvent(event);
    }

    QList<int> Queue() {
        QMutexLocker lock(&queueMutex);
        return queue;
    }
    int Failures(int id) { return failureCounts.value(id); }
    int Total() const { return totalFailures; }
    void SetTotal(int n) { totalFailures = n; }
    int Idle() {
        QMutexLocker lock(&idleMutex);
        return int(idleWorkers.size());
    }
    int IdleTicks() const { return idleTicks; }
    QString TempDir() const { return tempDir; }
    QString Root() const { return targetRoot; }
    void SetRoot(const QString& root) { targetRoot = root; }
};

} // namespace

class TestScheduler : public TransferServiceTest {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(home.isValid());
        home.Enter();
        QVERIFY(service.start());
        UseServiceHosts();
    }

    void init() { ForgetLastTest(); }

    void foldersComeFromTheDataFolder() {
        TestLoader loader(1);
        QCOMPARE(loader.TempDir(), g_UserDataPath + QStringLiteral("Temp_Images/"));
        QCOMPARE(loader.Root(), g_UserDataPath + QStringLiteral("Images/"));
    }

    void queueKeepsEachIdOnce() {
        TestLoader loader(1); // no Init: no timer takes anything off the queue
        QVERIFY(loader.AddTask(3));
        QVERIFY(loader.AddTask(5));
        QVERIFY(loader.AddTask(3));
        QCOMPARE(loader.Queue(), QList<int>({3, 5}));
        QVERIFY(loader.AddTaskToFront(5));
        QCOMPARE(loader.Queue(), QList<int>({5, 3}));
        QVERIFY(loader.AddTaskToFront(9));
        QVERIFY(loader.AddTaskToFront(9));
        QCOMPARE(loader.Queue(), QList<int>({9, 5, 3}));
        loader.AddTasks({3, 11, 12});
        QCOMPARE(loader.Queue(), QList<int>({9, 5, 3, 11, 12}));
        loader.AddTasksToFront({12, 4});
        QCOMPARE(loader.Queue(), QList<int>({4, 12, 9, 5, 3, 11}));
        QVERIFY(loader.DeleteTask(5));
        QVERIFY(!loader.DeleteTask(5));
        QCOMPARE(loader.Queue(), QList<int>({4, 12, 9, 3, 11}));

        // Cancelling a queued id takes it off the queue and ends it as failed, without counting a failure.
        loader.Slot_CancelDownload(9);
        QCOMPARE(loader.Queue(), QList<int>({4, 12, 3, 11}));
        QCOMPARE(loader.events, QStringList{QStringLiteral("fail:9")});
        QCOMPARE(loader.Failures(9), 0);
    }

    void storesTheFinishedFile() {
        const QByteArray body(4000, 'p');
        service.setReply("/static/pics/2020/a.jpg", TestService::Reply::raw(body, "image/jpeg"));
        TestLoader loader(2);
        loader.urls[1] = staticUrl(QStringLiteral("pics/2020/a.jpg"));
        const QString target = loader.Root() + QStringLiteral("pics/2020/a.jpg");
        QDir(loader.Root()).removeRecursively(); // every folder level of the target is missing

        QSignalSpy progress(&loader, &PicLoopDownLoader::signal_download_progress_changed);
        loader.Init(5);
        QVERIFY(loader.AddTask(1));
        loader.WakeUp();
        QTRY_COMPARE(loader.events, QStringList({QStringLiteral("ok:1"), QStringLiteral("emit:") + target}));
        QCOMPARE(readFile(target), body);
        QVERIFY(!QFile::exists(loader.TempDir() + QStringLiteral("a.jpg")));
        QVERIFY(!progress.isEmpty());
        QCOMPARE(progress.last().at(0).toInt(), 1);
        QVERIFY(!loader.IsBusy());
        QCOMPARE(service.lastRequest().header("referer"),
                 (service.baseUrl() + QStringLiteral("/static_alt")).toUtf8());

        // A second download of the same address replaces the stored file.
        const QByteArray newer(100, 'n');
        service.setReply("/static/pics/2020/a.jpg", TestService::Reply::raw(newer, "image/jpeg"));
        loader.events.clear();
        QVERIFY(loader.AddTask(1));
        loader.WakeUp();
        QTRY_COMPARE(loader.events.size(), 2);
        QCOMPARE(readFile(target), newer);
    }

    // A finished file is renamed into place on the disk of the temporary folder: the stored file is the one
    // the download wrote, not a copy made on the GUI thread. To another disk it is copied on a thread of its
    // own. Either way the hooks come in order and nothing is left under a passing name; a folder standing
    // where the file should go fails the file, uncounted.
    void storeOnEachDisk_data() {
        QTest::addColumn<bool>("otherDisk");
        QTest::addColumn<bool>("folderInTheWay");
        QTest::newRow("same disk") << false << false;
        QTest::newRow("same disk, a folder in the way") << false << true;
        QTest::newRow("other disk") << true << false;
        QTest::newRow("other disk, a folder in the way") << true << true;
    }
    void storeOnEachDisk() {
        QFETCH(bool, otherDisk);
        QFETCH(bool, folderInTheWay);
        TestLoader loader(1);
        QTemporaryDir otherRoot(QStringLiteral("/dev/shm/kiv-scheduler-XXXXXX"));
        if (otherDisk) {
            QDir().mkpath(loader.TempDir());
            if (!otherRoot.isValid() ||
                fileIdentity(otherRoot.path()).first == fileIdentity(loader.TempDir()).first)
                QSKIP("no second disk (/dev/shm) on this machine");
            loader.SetRoot(otherRoot.path() + QLatin1Char('/'));
        }
        const QByteArray body(2 * 1024 * 1024 + 17, 's');
        TestService::Reply reply = TestService::Reply::raw(body, "application/octet-stream");
        reply.chunkBytes = 64 * 1024;
        service.setReply("/static/m/store.bin", reply);
        loader.urls[1] = staticUrl(QStringLiteral("m/store.bin"));
        const QString temp = loader.TempDir() + QStringLiteral("store.bin");
        const QString target = loader.Root() + QStringLiteral("m/store.bin");
        QFile::remove(target);
        if (folderInTheWay)
            QVERIFY(QDir().mkpath(target + QStringLiteral("/inner")));
        QPair<qint64, qint64> written{-1, -1};
        connect(&loader, &PicLoopDownLoader::signal_download_progress_changed, this, [&] {
            if (written.second < 0)
                written = fileIdentity(temp);
        });
        loader.Init(30);
        QVERIFY(loader.AddTask(1));
        loader.WakeUp();
        QTRY_VERIFY(!loader.events.isEmpty());
        if (folderInTheWay) {
            QCOMPARE(loader.events, QStringList{QStringLiteral("fail:1")});
            QVERIFY(QFileInfo(target + QStringLiteral("/inner")).isDir());
        } else {
            QTRY_COMPARE(loader.events,
                         QStringList({QStringLiteral("ok:1"), QStringLiteral("emit:") + target}));
            QCOMPARE(readFile(target), body);
            if (!otherDisk) {
                QVERIFY(written.second >= 0);
                QCOMPARE(fileIdentity(target), written);
            }
        }
        QCOMPARE(loader.Failures(1), 0);
        QVERIFY(!QFile::exists(temp));
        const QStringList passing{QStringLiteral("*.kivpart*")};
        QCOMPARE(QDir(loader.TempDir()).entryList(passing, QDir::Files), QStringList());
        QCOMPARE(QDir(loader.Root() + QStringLiteral("m")).entryList(passing, QDir::Files), QStringList());
        if (folderInTheWay)
            QDir(loader.Root() + QStringLiteral("m")).removeRecursively();
    }

    // Each download stops at the limit its kind gives: a picture streaming without end at a picture's limit,
    // a file at the size announced for it. A stopped one fails, counted, and leaves neither a temporary nor
    // a stored file.
    void limitOfTheKind_data() {
        QTest::addColumn<qint64>("kindLimit"); // -1: the picture limit every kind starts with
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<bool>("stored");
        QTest::newRow("picture without end") << qint64(-1) << 4 * MyHttpDownloader::kMaxPictureBytes << false;
        QTest::newRow("file of its announced size") << qint64(5000) << qint64(5000) << true;
        QTest::newRow("file past its announced size") << qint64(5000) << qint64(5001) << false;
    }
    void limitOfTheKind() {
        QFETCH(qint64, kindLimit);
        QFETCH(qint64, bytes);
        QFETCH(bool, stored);
        TestService::Reply reply = TestService::Reply::raw(QByteArray(), "image/jpeg");
        reply.streamBytes = bytes;
        reply.noContentLength = true;
        service.setReply("/static/pics/big.jpg", reply);
        TestLoader loader(1);
        loader.maxBytes = kindLimit;
        loader.urls[1] = staticUrl(QStringLiteral("pics/big.jpg"));
        const QString target = loader.Root() + QStringLiteral("pics/big.jpg");
        QFile::remove(target);
        loader.Init(30);
        QVERIFY(loader.AddTask(1));
        loader.WakeUp();
        QTRY_VERIFY(!loader.events.isEmpty());
        QCOMPARE(loader.events.first(), stored ? QStringLiteral("ok:1") : QStringLiteral("fail:1"));
        QCOMPARE(QFileInfo(target).size(), stored ? bytes : 0);
        QVERIFY(!QFile::exists(loader.TempDir() + QStringLiteral("big.jpg")));
        QCOMPARE(loader.Failures(1), stored ? 0 : 1);
    }

    void failureLimitsRefuseIds() {
        service.setReply("/static/missing.jpg", TestService::Reply::raw("not found", "text/plain", 404));
        TestLoader loader(1);
        loader.urls[1] = staticUrl(QStringLiteral("missing.jpg"));
        loader.Init(5);
        for (int attempt = 1; attempt <= 5; ++attempt) {
            QVERIFY(loader.AddTask(1));
            loader.WakeUp();
            QTRY_COMPARE(loader.Failures(1), attempt);
            QCOMPARE(loader.events.last(), QStringLiteral("fail:1"));
            // The failed download's temporary file goes with it: the next attempt starts at once.
            QVERIFY(!QFile::exists(loader.TempDir() + QStringLiteral("missing.jpg")));
        }
        QCOMPARE(loader.events.count(QStringLiteral("fail:1")), 5);
        QVERIFY(!loader.AddTask(1));
        QVERIFY(!loader.AddTaskToFront(1));
        QVERIFY(loader.AddTask(2));
        QCOMPARE(loader.Total(), 5);

        loader.SetTotal(4999);
        QVERIFY(loader.AddTask(3));
        loader.SetTotal(5000);
        QVERIFY(!loader.AddTask(3));
        QVERIFY(!loader.AddTaskToFront(4));
    }

    // A temporary file younger than ten seconds stands for a download of the same file under way: the id
    // waits in the queue (nothing is sent) and is served once the file is old.
    void youngTemporaryFileDelaysTheId() {
        service.setReply("/static/young.jpg", TestService::Reply::raw("fresh", "image/jpeg"));
        TestLoader loader(1);
        loader.urls[1] = staticUrl(QStringLiteral("young.jpg"));
        const QString temp = loader.TempDir() + QStringLiteral("young.jpg");
        writeFile(temp, "partial");
        loader.Init(5);
        QVERIFY(loader.AddTask(1));
        loader.WakeUp();
        QTRY_VERIFY(loader.urlCalls.value(1) >= 3);
        QCOMPARE(service.requestCount(), 0);
        QVERIFY(loader.events.isEmpty());
        QVERIFY(!loader.IsBusy());

        age(temp, 11);
        QTRY_COMPARE(loader.events.value(0), QStringLiteral("ok:1"));
        QCOMPARE(readFile(loader.Root() + QStringLiteral("young.jpg")), QByteArray("fresh"));
        QCOMPARE(service.requestCount(), 1);
    }

    void emptyAddressFailsUncounted() {
        TestLoader loader(1);
        loader.Init(5);
        QVERIFY(loader.AddTask(4));
        loader.WakeUp();
        QTRY_COMPARE(loader.events, QStringList({QStringLiteral("fail:4")}));
        QCOMPARE(loader.Failures(4), 0);
        QVERIFY(!loader.IsBusy());
    }

    // A request that cannot start reports one failure and its worker takes one place in the pool.
    void failedStartKeepsThePoolWhole() {
        service.setReply("/static/b1.jpg", TestService::Reply::raw("b1", "image/jpeg"));
        service.setReply("/static/b2.jpg", TestService::Reply::raw("b2", "image/jpeg"));
        TestLoader loader(2);
        loader.urls[5] = QStringLiteral("ftp://127.0.0.1/x.jpg");
        loader.urls[6] = staticUrl(QStringLiteral("b1.jpg"));
        loader.urls[7] = staticUrl(QStringLiteral("b2.jpg"));
        loader.Init(5);
        QVERIFY(loader.AddTask(5));
        loader.WakeUp();
        QTRY_COMPARE(loader.events, QStringList({QStringLiteral("fail:5")}));
        QCOMPARE(loader.Failures(5), 1);
        QCOMPARE(loader.Total(), 1);
        QCOMPARE(loader.Idle(), 2);

        QVERIFY(loader.AddTask(6));
        QVERIFY(loader.AddTask(7));
        loader.WakeUp();
        QTRY_COMPARE(loader.events.count(), 5);
        QVERIFY(loader.events.contains(QStringLiteral("ok:6")));
        QVERIFY(loader.events.contains(QStringLiteral("ok:7")));
        QCOMPARE(readFile(loader.Root() + QStringLiteral("b1.jpg")), QByteArray("b1"));
        QCOMPARE(readFile(loader.Root() + QStringLiteral("b2.jpg")), QByteArray("b2"));
        QCOMPARE(loader.Idle(), 2);
    }

    // Addresses that name no file, or a place outside the target root, fail instead of vanishing.
    void unusableAddressesFail_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("relative");
        QTest::newRow("no file name") << QStringLiteral("dir/") << QString();
        QTest::newRow("dot dot") << QStringLiteral("dir/..") << QString();
        QTest::newRow("outside the root") << QStringLiteral("esc.jpg") << QStringLiteral("../../escape.jpg");
        QTest::newRow("nothing to store") << QStringLiteral("empty-rel.jpg") << QStringLiteral("/");
    }
    void unusableAddressesFail() {
        QFETCH(QString, path);
        QFETCH(QString, relative);
        service.setPrefixHandler("/static/", [](const TestService::Request&) {
            return TestService::Reply::raw("data", "image/jpeg");
        });
        TestLoader loader(1);
        loader.relativeOverride = relative;
        loader.urls[6] = staticUrl(path);
        loader.Init(5);
        QVERIFY(loader.AddTask(6));
        loader.WakeUp();
        QTRY_COMPARE(loader.events, QStringList({QStringLiteral("fail:6")}));
        QVERIFY(!QFile::exists(loader.Root() + QStringLiteral("../../escape.jpg")));
        QVERIFY(!QFile::exists(loader.TempDir() + QStringLiteral("esc.jpg")));
        QVERIFY(!loader.IsBusy());
    }

    // With every worker busy the taken id goes back to the head; cancelling the running id ends it as a
    // counted failure and frees its worker for the rest of the queue.
    void busyPoolAndCancelOfARunningId() {
        TestService::Reply stall = TestService::Reply::raw(QByteArray(5000, 's'), "image/jpeg");
        stall.stallAfter = 10;
        service.setReply("/static/stall.jpg", stall);
        service.setReply("/static/c2.jpg", TestService::Reply::raw("c2", "image/jpeg"));
        service.setReply("/static/c3.jpg", TestService::Reply::raw("c3", "image/jpeg"));
        TestLoader loader(1);
        loader.urls[1] = staticUrl(QStringLiteral("stall.jpg"));
        loader.urls[2] = staticUrl(QStringLiteral("c2.jpg"));
        loader.urls[3] = staticUrl(QStringLiteral("c3.jpg"));
        loader.Init(60);
        QVERIFY(loader.AddTask(1));
        loader.WakeUp();
        QTRY_VERIFY(loader.IsBusy());
        QTRY_COMPARE(service.requestCount(), 1);
        QVERIFY(loader.AddTask(2));
        QVERIFY(loader.AddTask(3));
        loader.WakeUp();
        // Several ticks pass; 2 keeps its place at the head and nothing else is sent.
        const int ticked = loader.ticks;
        QTRY_VERIFY(loader.ticks >= ticked + 5);
        QCOMPARE(loader.Queue(), QList<int>({2, 3}));
        QCOMPARE(service.requestCount(), 1);
        QVERIFY(loader.urlCalls.value(2) == 0);

        loader.Slot_CancelDownload(1);
        QTRY_COMPARE(loader.events.value(0), QStringLiteral("fail:1"));
        QCOMPARE(loader.Failures(1), 1);
        QTRY_COMPARE(loader.events.count(), 5);
        QCOMPARE(loader.events.mid(1, 2),
                 QStringList({QStringLiteral("ok:2"),
                              QStringLiteral("emit:") + loader.Root() + QStringLiteral("c2.jpg")}));
        QCOMPARE(loader.events.value(3), QStringLiteral("ok:3"));
        QVERIFY(!loader.IsBusy());
    }

    // A sign-out drops the queued pictures with their addresses; the download under way keeps its address and
    // ends as usual, stored and announced, and nothing dropped is asked for.
    void droppingTheQueueSparesTheRunningDownload() {
        TestService::Reply slow = TestService::Reply::raw(QByteArray(300, 'r'), "image/jpeg");
        slow.heldBy = "running"; // under way until the queue has been dropped
        service.setReply("/static/drop/running.jpg", slow);
        for (int i = 1; i <= 4; ++i)
            service.setReply(QStringLiteral("/static/drop/q%1.jpg").arg(i).toUtf8(),
                             TestService::Reply::raw("q", "image/jpeg"));
        UtilityLoopDownloader loader(g_UserDataPath + QStringLiteral("Temp_Images/"),
                                     g_UserDataPath + QStringLiteral("Images/"), true, 1, 60);
        UtilityLoopDownloaderRole& role = loader;
        QSignalSpy finished(&loader, &ModelPicLoopDownloader::Signal_one_pic_download_finished);
        QVERIFY(role.AddTaskWithUrl(1, staticUrl(QStringLiteral("drop/running.jpg")), false));
        QTRY_VERIFY(loader.IsBusy());
        for (int i = 1; i <= 4; ++i)
            QVERIFY(role.AddTaskWithUrl(1 + i, staticUrl(QStringLiteral("drop/q%1.jpg").arg(i)), false));
        QCOMPARE(loader.PendingUrlCount(), 5);

        QCOMPARE(role.DropQueued(), 4);
        QCOMPARE(loader.PendingUrlCount(), 1);
        service.release("running");
        QTRY_COMPARE(finished.count(), 1);
        QVERIFY(finished.at(0).at(0).toString().endsWith(QStringLiteral("drop/running.jpg")));
        QCOMPARE(loader.PendingUrlCount(), 0);
        // Nothing of the dropped ones starts: a picture queued afterwards is the next one fetched.
        service.setReply("/static/drop/after.jpg", TestService::Reply::raw("a", "image/jpeg"));
        QVERIFY(role.AddTaskWithUrl(9, staticUrl(QStringLiteral("drop/after.jpg")), false));
        QTRY_COMPARE(finished.count(), 2);
        QVERIFY(finished.at(1).at(0).toString().endsWith(QStringLiteral("drop/after.jpg")));
        for (const TestService::Request& r : service.requests())
            QVERIFY2(!r.path.contains("/drop/q"), r.path.constData());
    }

    // An empty queue puts the scheduler to sleep: an added id waits until WakeUp.
    void idleDelayWaitsForWakeUp() {
        service.setReply("/static/w.jpg", TestService::Reply::raw("w", "image/jpeg"));
        TestLoader loader(1);
        loader.urls[1] = staticUrl(QStringLiteral("w.jpg"));
        loader.Init(5);
        QTRY_VERIFY(loader.IdleTicks() > 0);
        QVERIFY(loader.AddTask(1));
        const int start = loader.IdleTicks();
        QTRY_VERIFY(loader.IdleTicks() <= start - 4);
        QCOMPARE(loader.urlCalls.value(1), 0);
        QCOMPARE(loader.Queue(), QList<int>({1}));
        loader.WakeUp();
        QTRY_COMPARE(loader.events.value(0), QStringLiteral("ok:1"));
    }
};

QTEST_GUILESS_MAIN(TestScheduler)
#include "tst_scheduler.moc"
