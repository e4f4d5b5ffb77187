#include "LogWriter.h"
#include "MyPicAdministrator.h"
#include "PathGlobals.h"
#include "TestHome.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCodec>

namespace {

// Writes a small file whose modification time lies the given number of seconds in the past.
void makeFile(const QString& path, int ageSeconds) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        f.write("img");
        f.flush(); // the time is set after the last write
        f.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime);
    }
}

QString logText() {
    QFile f(LogWriter::LogFilePath());
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QTextCodec::codecForName("GBK")->toUnicode(f.readAll());
}

} // namespace

class TestThumbCache : public QObject {
    Q_OBJECT
private:
    TemporaryHome home;
    QString images;

private slots:
    void initTestCase() {
        QVERIFY(home.isValid());
        home.Enter();
        images = g_UserDataPath + QStringLiteral("Images/");
    }

    void init() { QDir(images).removeRecursively(); }

    // 1500 pictures at start: the 500 oldest go at once and the 1000 newest enter the queue, newest first.
    // Pictures with upper-case suffixes and other files are neither queued nor deleted.
    void startTrimsToTheNewestThousand() {
        QStringList all;
        for (int i = 0; i < 1500; ++i) {
            const QString sub = QStringLiteral("m%1/2020/01/").arg(i % 7);
            const QString name =
                QStringLiteral("p%1.%2").arg(i).arg(i % 2 ? QStringLiteral("png") : QStringLiteral("jpg"));
            const QString path = images + sub + name;
            makeFile(path, 10 + i); // p0 is the newest
            all << path;
        }
        makeFile(images + QStringLiteral(".hidden/h.jpg"), 100000); // hidden folders count, old
        makeFile(images + QStringLiteral("OLD.PNG"), 200000);
        makeFile(images + QStringLiteral("OLD.JPG"), 200000);
        makeFile(images + QStringLiteral("readme.txt"), 200000);

        MyPicAdministrator cache;
        cache.Start();
        const QList<QString> queued = cache.QueuedPaths();
        QCOMPARE(queued.size(), 1000);
        for (int i = 0; i < 1000; ++i)
            QCOMPARE(queued.at(i), QFileInfo(all.at(i)).absoluteFilePath());
        for (int i = 0; i < 1500; ++i)
            QCOMPARE(QFile::exists(all.at(i)), i < 1000);
        QVERIFY(!QFile::exists(images + QStringLiteral(".hidden/h.jpg")));
        QVERIFY(QFile::exists(images + QStringLiteral("OLD.PNG")));
        QVERIFY(QFile::exists(images + QStringLiteral("OLD.JPG")));
        QVERIFY(QFile::exists(images + QStringLiteral("readme.txt")));
    }

    // The scan never walks into a linked folder, which may lie outside the cache.
    void startLeavesLinkedFoldersAlone() {
        QTemporaryDir outside;
        const QString precious = outside.path() + QStringLiteral("/photo.jpg");
        makeFile(precious, 500000);
        QDir().mkpath(images);
        QVERIFY(QFile::link(outside.path(), images + QStringLiteral("linked")));
        for (int i = 0; i < 1001; ++i)
            makeFile(images + QStringLiteral("n%1.png").arg(i), i);
        MyPicAdministrator cache;
        cache.Start();
        QVERIFY(QFile::exists(precious));
        QCOMPARE(cache.QueuedPaths().size(), 1000);
        QVERIFY(!QFile::exists(images + QStringLiteral("n1000.png")));
    }

    void samePathQueuedOnce() {
        MyPicAdministrator cache;
        cache.Slot_Thumb_Finishedloading(QStringLiteral("/x/a.png"));
        cache.Slot_Thumb_Finishedloading(QStringLiteral("/x/a.png"));
        cache.AppendOnePic(QStringLiteral("/x/b.png"));
        QCOMPARE(cache.QueuedPaths(),
                 QList<QString>({QStringLiteral("/x/a.png"), QStringLiteral("/x/b.png")}));
    }

    // While running, the timer trims the queue from its front: with 1003 paths the first three go.
    void timerTrimsWhileRunning() {
        MyPicAdministrator cache;
        cache.SetTrimIntervalMs(50);
        cache.Start(); // empty folder
        QCOMPARE(cache.QueuedPaths().size(), 0);
        QStringList paths;
        for (int i = 0; i < 1003; ++i) {
            const QString path = images + QStringLiteral("t/%1.jpg").arg(i);
            makeFile(path, 0);
            paths << path;
            cache.Slot_Thumb_Finishedloading(path);
        }
        QTRY_COMPARE(cache.QueuedPaths().size(), 1000);
        QCOMPARE(cache.QueuedPaths().first(), paths.at(3));
        for (int i = 0; i < 1003; ++i)
            QCOMPARE(QFile::exists(paths.at(i)), i >= 3);
    }

    // A picture that cannot be deleted is logged and forgotten.
    void failedDeleteIsLogged() {
        MyPicAdministrator cache;
        const QString gone = images + QStringLiteral("gone.png");
        cache.AppendOnePic(gone);
        for (int i = 0; i < 1000; ++i)
            cache.AppendOnePic(images + QStringLiteral("k%1.png").arg(i));
        cache.TrimQueue();
        QCOMPARE(cache.QueuedPaths().size(), 1000);
        QVERIFY(!cache.QueuedPaths().contains(gone));
        QVERIFY(logText().contains(
            QStringLiteral("[Info]PicAdministrator::DeleteOnePic,删除了=%1，失败").arg(gone)));
    }
};

QTEST_GUILESS_MAIN(TestThumbCache)
#include "tst_thumbcache.moc"
