/*
 * Crashes a helper process on purpose and checks what its crash handler leaves behind. Each test
 * makes a temporary home and passes it to runChild, which spawns the child there and turns its
 * wait status into an Outcome; the test then reads the dump and the logs below that home. The
 * crash needs a process of its own, because the signal ends the process it hits. The home must
 * live until its files are read, as its destructor deletes the folder.
 */
#include "StringConvert.h"
#include "UpdaterTestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// The defaults also stand for a child that could not be spawned: not signalled and exit code -1, a
// result no test here accepts. The signal counts only when signalled is true.
struct Outcome {
    bool signalled = false;
    int signal = 0;
    int exitCode = -1;
    QByteArray out;
};

// Runs the crash child with HOME set, its standard output in a file; waits for it and says how it ended.
Outcome runChild(const QString& home, const QByteArray& mode) {
    Outcome o;
    const QByteArray outPath = QFile::encodeName(home + QStringLiteral("/child.out"));
    QList<QByteArray> env;
    for (char** e = environ; *e; ++e) {
        // The inherited HOME is dropped, not just followed by the new one: with two entries a
        // lookup could find the first and write to the real home.
        if (std::strncmp(*e, "HOME=", 5) != 0)
            env << QByteArray(*e);
    }
    env << "HOME=" + QFile::encodeName(home);
    QList<char*> envp;
    // The pointers lead into the byte arrays held by env, so env must stay unchanged and alive
    // until posix_spawn has returned.
    for (QByteArray& e : env)
        envp << e.data();
    envp << nullptr;
    QByteArray program = CRASH_CHILD_BIN;
    QByteArray arg = mode;
    char* argv[] = {program.data(), arg.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Opened in the child as its descriptor 1. O_TRUNC makes a second run in the same home start
    // with empty output, and a file, unlike a pipe, needs no reader while the child runs.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.constData(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, program.constData(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return o;
    int status = 0;
    // A wait interrupted by a signal is repeated; otherwise status would stay 0 and read as a
    // normal end with exit code 0.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A child killed by SIGSEGV gives true, 11 and -1; one that returns 3 gives false, 0 and 3.
    o.signalled = WIFSIGNALED(status);
    o.signal = o.signalled ? WTERMSIG(status) : 0;
    o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    QFile out(QString::fromLocal8Bit(outPath));
    if (out.open(QIODevice::ReadOnly))
        o.out = out.readAll();
    return o;
}

} // namespace

// A child that crashes on purpose under the client's crash handler.
class TestCrash : public QObject {
    Q_OBJECT

private:
    static QString logDir(const QTemporaryDir& home) {
        return home.filePath(QStringLiteral("KIV_Data/LOG_TEXT"));
    }

private slots:
    void crashLeavesDumpAndLine_data() {
        QTest::addColumn<QByteArray>("mode");
        QTest::addColumn<int>("signal");
        QTest::addColumn<QString>("values");
        // The first value is the signal in hexadecimal: 0000000B is 11, SIGSEGV, and 00000006
        // below is SIGABRT.
        QTest::newRow("null write")
            << QByteArray("segv") << int(SIGSEGV)
            << QStringLiteral(
                   "异常代码：0000000B  异常标记：00000001  异常地址：00000000  错误类型：00000001  ");
        QTest::newRow("abort")
            << QByteArray("abort") << int(SIGABRT)
            << QStringLiteral(
                   "异常代码：00000006  异常标记：FFFFFFFA  异常地址：00000000  错误类型：00000000  ");
        QTest::newRow("second thread")
            << QByteArray("thread") << int(SIGSEGV)
            << QStringLiteral(
                   "异常代码：0000000B  异常标记：00000001  异常地址：00000000  错误类型：00000001  ");
    }
    void crashLeavesDumpAndLine() {
        QFETCH(QByteArray, mode);
        QFETCH(int, signal);
        QFETCH(QString, values);
        QTemporaryDir home;
        QVERIFY(home.isValid());

        const Outcome o = runChild(home.path(), mode);
        QVERIFY(o.signalled);
        QCOMPARE(o.signal, signal);
        QVERIFY(!o.out.contains("dump failed"));

        const QByteArray dump = ReadAll(logDir(home) + QStringLiteral("/MiniDump.dmp"));
        QVERIFY(dump.startsWith("KIV crash dump\nprod: kiv\nver: 1.0.08\n"));
        // The line break before and the bracket after pin the whole number, so 6 cannot match
        // inside a longer one.
        QVERIFY(dump.contains("\nsignal: " + QByteArray::number(signal) + " ("));
        QVERIFY(dump.contains("\nthread: "));
        QVERIFY(dump.contains("\nthreads: "));
        QVERIFY(dump.contains("\nstack:\n#00 0x"));
        QVERIFY(dump.contains("\nmaps:\n"));
        QVERIFY(dump.contains("crash_child"));

        const QString record = QStringLiteral("致命——错误: _1000_0_0_") + values;
        for (const QString& log : {QStringLiteral("/fatal_error.zb"), QStringLiteral("/error.zb")}) {
            const QString text = FromLocal8Bit(ReadAll(logDir(home) + log));
            // Every record ends with a line break, so the split leaves an empty last piece, which
            // is skipped to get the count of two.
            const QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
            QCOMPARE(lines.size(), 2);
            // The time of the crash is not known here, so only its shape is checked, as in 03-07
            // 14:05:09:120.
            QVERIFY2(QRegularExpression(QStringLiteral("^\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d:\\d\\d\\d$"))
                         .match(lines.at(0))
                         .hasMatch(),
                     qPrintable(lines.at(0)));
            QCOMPARE(lines.at(1), record);
        }
    }

    // Each crash replaces the dump; the lines add up.
    void secondCrashReplacesTheDump() {
        QTemporaryDir home;
        QVERIFY(QDir().mkpath(logDir(home)));
        QFile old(logDir(home) + QStringLiteral("/MiniDump.dmp"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        // One MiB of old content: if the handler wrote over the start without truncating, a run of
        // x would remain behind a shorter dump.
        old.write(QByteArray(1 << 20, 'x'));
        old.close();

        QCOMPARE(runChild(home.path(), "abort").signal, int(SIGABRT));
        QCOMPARE(runChild(home.path(), "segv").signal, int(SIGSEGV));
        const QByteArray dump = ReadAll(logDir(home) + QStringLiteral("/MiniDump.dmp"));
        QVERIFY(dump.startsWith("KIV crash dump\n"));
        QVERIFY(dump.contains("\nsignal: 11 (SIGSEGV)\n"));
        QVERIFY(!dump.contains("SIGABRT"));
        QVERIFY(!dump.contains("xxxxxxxx"));
        const QString errors = FromLocal8Bit(ReadAll(logDir(home) + QStringLiteral("/error.zb")));
        QCOMPARE(errors.count(QStringLiteral("异常代码：")), 2);
    }

    // A dump that cannot be written: "dump failed" on standard output, no line, and still the signal.
    void dumpThatCannotBeWritten() {
        QTemporaryDir home;
        // A folder in the dump's place refuses the file for every user, root included.
        QVERIFY(QDir().mkpath(logDir(home) + QStringLiteral("/MiniDump.dmp")));
        const Outcome o = runChild(home.path(), "segv");
        QVERIFY(o.signalled);
        QCOMPARE(o.signal, int(SIGSEGV));
        QVERIFY(o.out.endsWith("\ndump failed\n"));
        QVERIFY(!QFile::exists(logDir(home) + QStringLiteral("/fatal_error.zb")));
        QVERIFY(!QFile::exists(logDir(home) + QStringLiteral("/error.zb")));
    }

    void removedHandlerWritesNothing_data() {
        QTest::addColumn<QByteArray>("mode");
        QTest::addColumn<bool>("signalled");
        QTest::newRow("removed, then a crash") << QByteArray("removed") << true;
        QTest::newRow("normal end") << QByteArray("exit") << false;
    }
    // Exit code 0 also proves that the handler was installed, since the child returns 3 when that
    // fails and 4 when its mode is unknown.
    void removedHandlerWritesNothing() {
        QFETCH(QByteArray, mode);
        QFETCH(bool, signalled);
        QTemporaryDir home;
        const Outcome o = runChild(home.path(), mode);
        QCOMPARE(o.signalled, signalled);
        if (signalled)
            QCOMPARE(o.signal, int(SIGSEGV));
        else
            QCOMPARE(o.exitCode, 0);
        QVERIFY(!QFile::exists(logDir(home) + QStringLiteral("/MiniDump.dmp")));
        QVERIFY(!QFile::exists(logDir(home) + QStringLiteral("/error.zb")));
    }
};

QTEST_GUILESS_MAIN(TestCrash)
#include "tst_crash.moc"
