/*
 * Tests how Format7zHandler picks an archiver, hands it arguments and a password, and copes when
 * it fails. Two kinds of archiver take part: the system one, for real encrypted round trips, and a
 * fake script that records what it was given in the folder named by FAKE7Z_DIR. initTestCase must
 * run first, since it enters the temporary home and installs the fake that later tests start.
 * Tests that use the fake point FAKE7Z_DIR at a fresh folder before the call and read the records
 * afterwards.
 */
#include "FakeArchiver.h"
#include "Format7zHandler.h"
#include "LogWriter.h"
#include "TestFiles.h"
#include "TestHome.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

const QString kPassword = QStringLiteral("QRT.7pm.4826");

// Guards s_debugText, because Qt may call a message handler from whichever thread logs.
QMutex s_debugMutex;
QString s_debugText;
void captureMessages(QtMsgType, const QMessageLogContext&, const QString& text) {
    QMutexLocker l(&s_debugMutex);
    s_debugText += text + QLatin1Char('\n');
}

// The listing of the system archiver, which shows each entry's method without asking for the password.
QString listing(const QString& archive) {
    // Closing the write channel gives the archiver end of file if it does ask something, so it
    // cannot sit waiting for an answer.
    QProcess p;
    p.start(Format7zHandler::kSystemArchiver, {"l", "-slt", archive});
    p.closeWriteChannel();
    p.waitForFinished(StateWaitMs());
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Packs <w>/model into <w>/model.3vq, or unpacks that archive into <w>/out.
bool callOnModel(Format7zHandler& handler, bool compress, const QString& w) {
    return compress ? handler.Call7zWithArgs(true, w + "/model", w + "/model.3vq")
                    : handler.Call7zWithArgs(false, w + "/model.3vq", w + "/out");
}

} // namespace

class TestArchive : public QObject {
    Q_OBJECT
private:
    TemporaryHome m_home;
    // Holds the fake and the non-executable copy for the whole run; the folder is removed with the
    // test object.
    QTemporaryDir m_fakeDir;
    QString m_fake;

    // A model folder as the 3ds Max export leaves it.
    static QMap<QString, QByteArray> sampleModel() {
        // Keys are relative to the parent of the model folder, because the archive stores the
        // folder itself: unpacking into out gives out/model/x.max, so the same map serves as input
        // and as expected result. The non-ASCII name checks that file names survive the round
        // trip.
        return {{"model/x.max", QByteArray(5000, 'm')},
                {"model/maps/木纹.jpg", QByteArray("\xff\xd8\xff\xe0 texture")},
                {"model/_etc/model_kiv.png", QByteArray("\x89PNG preview")}};
    }
    static bool writeTree(const QString& root, const QMap<QString, QByteArray>& files) {
        for (auto it = files.cbegin(); it != files.cend(); ++it)
            if (!WriteFile(root + "/" + it.key(), it.value()))
                return false;
        return true;
    }

private slots:
    void initTestCase() {
        QVERIFY(m_home.isValid());
        m_home.Enter();
        QVERIFY(QFileInfo(Format7zHandler::kSystemArchiver).isExecutable());
        m_fake = m_fakeDir.filePath("ext_tools/7zr");
        QVERIFY(InstallFakeArchiver(m_fake));
    }

    // The application folder's archiver only when it can run; never a name looked up elsewhere.
    void choosesArchiverByAbsolutePath_data() {
        QTest::addColumn<QString>("given");
        QTest::addColumn<bool>("usesGiven");
        // {F}, {N} and {D} stand for the fake, its non-executable copy and their folder; the test
        // body fills them in.
        QTest::newRow("executable in ext_tools") << QStringLiteral("{F}") << true;
        QTest::newRow("not executable") << QStringLiteral("{N}") << false;
        QTest::newRow("missing") << QStringLiteral("{D}/ext_tools/none") << false;
        QTest::newRow("bare name") << QStringLiteral("7zr") << false;
        QTest::newRow("relative path") << QStringLiteral("ext_tools/7zr") << false;
    }
    void choosesArchiverByAbsolutePath() {
        QFETCH(QString, given);
        QFETCH(bool, usesGiven);
        const QString plain = m_fakeDir.filePath("plain/7zr");
        QVERIFY(WriteFile(plain, kFakeArchiver)); // readable, never executable
        given.replace("{F}", m_fake).replace("{N}", plain).replace("{D}", m_fakeDir.path());
        // A relative name must not reach a file that happens to lie under the working folder.
        const QString oldCwd = QDir::currentPath();
        // From here ext_tools/7zr does name the executable fake, so the relative row would catch a
        // handler that resolves against the working folder.
        QVERIFY(QDir::setCurrent(m_fakeDir.path()));

        Format7zHandler handler(given, kPassword);
        const QString chosen = handler.ExePath();
        // Restored before the comparison, since a failing QCOMPARE returns at once and would leave
        // later tests in this folder.
        QDir::setCurrent(oldCwd);
        QCOMPARE(chosen, usesGiven ? m_fake : Format7zHandler::kSystemArchiver);
    }

    // Real archives of the system archiver: AES with the password, unpacked only with it.
    void packsAndUnpacksRealArchives_data() {
        QTest::addColumn<QString>("unpackPassword");
        QTest::addColumn<bool>("unpacks");
        QTest::newRow("same password") << kPassword << true;
        // Differs from kPassword in the last digit only.
        QTest::newRow("wrong password") << QStringLiteral("QRT.7pm.4827") << false;
        QTest::newRow("no password") << QString() << false;
    }
    void packsAndUnpacksRealArchives() {
        QFETCH(QString, unpackPassword);
        QFETCH(bool, unpacks);

        QTemporaryDir work;
        const QString folder = work.filePath("export/model");
        const QString archive = folder + ".3vq";
        QVERIFY(writeTree(work.filePath("export"), sampleModel()));

        // The given path does not exist, so packing falls back to the system archiver.
        Format7zHandler packer(m_fakeDir.filePath("ext_tools/absent"), kPassword);
        QVERIFY(packer.Call7zWithArgs(true, folder, archive));
        QVERIFY(QFileInfo(archive).size() > 0);
        const QString list = listing(archive);
        QVERIFY2(list.contains(QLatin1String("7zAES")), qPrintable(list));
        QVERIFY(!list.contains(QLatin1String("main.dae")));

        // A stale file of the same name is overwritten without a question.
        const QString out = work.filePath("out");
        // Five bytes here against 5000 in the sample, so a file left as it was shows up in the
        // tree comparison.
        QVERIFY(WriteFile(out + "/model/x.max", "stale"));
        Format7zHandler unpacker(QString(), unpackPassword);
        QCOMPARE(unpacker.Call7zWithArgs(false, archive, out), unpacks);
        if (unpacks)
            QCOMPARE(FileTree(out), sampleModel());
    }

    // What the archiver is given: the arguments in order, with the password only on its standard input.
    void givesArchiverArgumentsAndPassword_data() {
        QTest::addColumn<bool>("compress");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("stdinText");
        // The space, the quote and the non-ASCII letter would expose quoting or encoding mistakes;
        // standard input must carry the UTF-8 bytes and one newline.
        const QString pw = QStringLiteral("p@ss wörd\"1");
        // The bare -p carries no value, which makes 7z ask for the password and read it from
        // standard input. Unpacking needs no such switch, as 7z asks when it meets encrypted data.
        QTest::newRow("pack with password")
            << true << pw << QStringList{"a", "-t7z", "{W}/model.3vq", "{W}/model", "-r", "-p"}
            << (pw.toUtf8() + "\n");
        QTest::newRow("pack without password")
            << true << QString() << QStringList{"a", "-t7z", "{W}/model.3vq", "{W}/model", "-r"}
            << QByteArray();
        QTest::newRow("unpack with password")
            << false << pw << QStringList{"x", "{W}/model.3vq", "-y", "-aoa", "-o{W}/out"}
            << (pw.toUtf8() + "\n");
        QTest::newRow("unpack without password")
            << false << QString() << QStringList{"x", "{W}/model.3vq", "-y", "-aoa", "-o{W}/out"}
            << QByteArray();
    }
    void givesArchiverArgumentsAndPassword() {
        QFETCH(bool, compress);
        QFETCH(QString, password);
        QFETCH(QStringList, args);
        QFETCH(QByteArray, stdinText);

        QTemporaryDir work, rec;
        const QString w = work.path();
        for (QString& a : args)
            a.replace("{W}", w);
        // The child process inherits this variable, so it must be set before the call.
        qputenv("FAKE7Z_DIR", QFile::encodeName(rec.path()));
        {
            // The inner block releases the lock before the call; captureMessages takes the same
            // non-recursive mutex and would otherwise deadlock.
            QMutexLocker l(&s_debugMutex);
            s_debugText.clear();
        }
        const qint64 logBefore = QFileInfo(LogWriter::LogFilePath()).size();
        // Installed before the handler is built, so messages from its constructor are captured
        // too, and put back before the first check that could return early.
        const QtMessageHandler previous = qInstallMessageHandler(captureMessages);

        Format7zHandler handler(m_fake, password);
        const bool ok = callOnModel(handler, compress, w);
        qInstallMessageHandler(previous);

        QVERIFY(ok);
        QCOMPARE(FakeArchiverArgs(rec.path()), args);
        QCOMPARE(ReadAll(rec.path() + "/stdin"), stdinText);
        // Skipped without a password, because every string contains the empty one and the checks
        // below would fail.
        if (!password.isEmpty()) {
            QMutexLocker l(&s_debugMutex);
            QVERIFY(!s_debugText.contains(password));
            // Shows that capturing worked; without it, an empty text would pass the check above.
            QVERIFY(s_debugText.contains(QLatin1String("Call7zWithArgs done")));
            QVERIFY(!QString::fromUtf8(ReadAll(LogWriter::LogFilePath())).contains(password));
            QCOMPARE(QFileInfo(LogWriter::LogFilePath()).size(), logBefore);
        }
    }

    // An archiver that fails, leaves no archive or never ends makes the call fail; a hanging one is ended at
    // the limit while the caller's events keep running.
    void failedArchiverRunsFail_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("compress");
        QTest::newRow("pack exits 2") << QStringLiteral("exit2") << true;
        QTest::newRow("unpack exits 2") << QStringLiteral("exit2") << false;
        QTest::newRow("pack leaves no archive") << QStringLiteral("noarchive") << true;
        QTest::newRow("pack hangs") << QStringLiteral("hang") << true;
        QTest::newRow("unpack hangs") << QStringLiteral("hang") << false;
    }
    void failedArchiverRunsFail() {
        QFETCH(QString, mode);
        QFETCH(bool, compress);

        QTemporaryDir work, rec;
        const QString w = work.path();
        // The fake's behaviour is chosen by a file in its record folder, so this too must be
        // written before the call.
        QVERIFY(WriteFile(rec.filePath("mode"), mode.toLatin1()));
        qputenv("FAKE7Z_DIR", QFile::encodeName(rec.path()));
        QVERIFY(WriteFile(w + "/model/x.max", "model"));

        Format7zHandler handler(m_fake, kPassword);
        // A short limit keeps the hanging rows quick.
        handler.SetTimeLimit(1000);
        bool eventRan = false;
        // A zero timer fires only when an event loop runs. The test runs none itself, so eventRan
        // turns true only if the call processes events while it waits.
        QTimer::singleShot(0, this, [&eventRan]() { eventRan = true; });
        QElapsedTimer clock;
        clock.start();
        const bool ok = callOnModel(handler, compress, w);
        QVERIFY(!ok);
        QVERIFY(eventRan);
        // The source model must survive a failed run untouched.
        QCOMPARE(ReadAll(w + "/model/x.max"), QByteArray("model"));
        if (mode == QLatin1String("hang")) {
            // Two minutes is a loose bound that tolerates a slow machine yet still fails a call
            // that ignores its limit.
            QVERIFY(clock.elapsed() < 120000);
            // The file may be missing if the fake was ended before writing it, and then there is
            // nothing to look up. An ended process keeps its /proc entry until its parent collects
            // it, so this also checks that the handler waited for it.
            const QByteArray pid = ReadAll(rec.filePath("pid")).trimmed();
            if (!pid.isEmpty())
                QVERIFY2(!QFileInfo::exists("/proc/" + QString::fromLatin1(pid)), "the archiver still runs");
        }
    }

    // The password travels as one line, so a newline inside it would cut it to "first". The call
    // must fail before the archiver starts, which the absent args file shows.
    void refusesPasswordOnTwoLines() {
        QTemporaryDir work, rec;
        qputenv("FAKE7Z_DIR", QFile::encodeName(rec.path()));
        Format7zHandler handler(m_fake, QStringLiteral("first\nsecond"));
        QVERIFY(!handler.Call7zWithArgs(true, work.filePath("model"), work.filePath("model.3vq")));
        QVERIFY(!QFile::exists(rec.filePath("args")));
    }
};

// A core application without a GUI is enough for timers and processes. The moc include below is
// needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestArchive)
#include "tst_archive.moc"
