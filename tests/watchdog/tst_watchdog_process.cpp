/*
 * Starts the watchdog program for real and checks from outside how long it lives: as long as a
 * process with the client's name exists, and not at all when another watchdog is already there.
 * Output, log messages and exit code are the evidence, since the tests have no access to its
 * inside. Both helper folders live as long as the test object, so the functions share one home
 * folder and reuse the copied binaries. Client and watchdog find each other by process name,
 * machine-wide, so each function stops the client it started.
 */
#include "ProcessTable.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QtTest>

// The watchdog program as a real child process next to a stand-in client: a copy of sleep named "KIV".
class TestWatchdogProcess : public QObject {
    Q_OBJECT

private:
    // Handed to the watchdog through its environment; at 500 ms three checks take about 1.5 s,
    // well inside the 5 s that the QTRY macros wait by default.
    static constexpr int kIntervalMs = 500;

    // Without KIV_TEST_BIN_DIR this becomes "/KIV_Protecter", which the existence check in
    // initTestCase turns into a failure.
    QString watchdogPath() const {
        return qEnvironmentVariable("KIV_TEST_BIN_DIR") + QStringLiteral("/KIV_Protecter");
    }

    void startWatchdog(QProcess& p) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), m_home.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Qt then logs to stderr, which the tests search for the watchdog's messages.
        env.insert(QStringLiteral("QT_FORCE_STDERR_LOGGING"), QStringLiteral("1"));
        env.insert(QStringLiteral("KIV_PROTECTER_INTERVAL_MS"), QString::number(kIntervalMs));
        p.setProcessEnvironment(env);
        p.start(watchdogPath(), {});
        QVERIFY2(p.waitForStarted(StateWaitMs()), qPrintable(p.errorString()));
    }

    // A copy of sleep under the given name, so that the process list shows that name.
    void startNamed(QProcess& p, const QString& name) {
        // The copy stays in m_bin, so a later function that asks for the same name starts the file
        // already there.
        const QString path = m_bin.filePath(name);
        if (!QFile::exists(path)) {
            QVERIFY(QFile::copy(QStringLiteral("/bin/sleep"), path));
            QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
        }
        p.start(path, {QStringLiteral("120")});
        QVERIFY(p.waitForStarted(StateWaitMs()));
    }

    // Waits after the kill, so the process has ended when the caller goes on to watch the
    // watchdog.
    static void stop(QProcess& p) {
        if (p.state() != QProcess::NotRunning) {
            p.kill();
            p.waitForFinished(StateWaitMs());
        }
    }

    QTemporaryDir m_home;
    QTemporaryDir m_bin;

private slots:
    void initTestCase() {
        QVERIFY(m_home.isValid());
        QVERIFY(m_bin.isValid());
        QVERIFY(QFile::exists(watchdogPath()));
        // A foreign KIV would keep the watchdogs alive, and a foreign KIV_Protecter would turn
        // them away; skipping here skips all the test functions.
        if (ProcessTable::Count(QStringLiteral("KIV")) > 0 || ProcessTable::Count(QStringLiteral("KIV_Protecter")) > 0)
            QSKIP("a process named KIV or KIV_Protecter is already running on this machine");
    }

    void staysWhileClientRunsAndEndsAfterIt() {
        QProcess client;
        startNamed(client, QStringLiteral("KIV"));
        QProcess watchdog;
        startWatchdog(watchdog);
        QByteArray err;
        // Runs from the event loop, which the QTRY macros keep turning while they wait.
        connect(&watchdog, &QProcess::readyReadStandardError, this, [&] { err += watchdog.readAllStandardError(); });

        // Three checks that found the client, and the watchdog still there.
        QTRY_VERIFY(err.count("kiv还在") >= 3);
        QCOMPARE(watchdog.state(), QProcess::Running);

        stop(client);
        // Ends at its next check; the bound only catches a watchdog that stays.
        QTRY_COMPARE(watchdog.state(), QProcess::NotRunning);
        QCOMPARE(watchdog.exitStatus(), QProcess::NormalExit);
        QCOMPARE(watchdog.exitCode(), 0);
        // No slot reads stdout in this function, so QProcess has kept all of it until now.
        const QByteArray out = watchdog.readAllStandardOutput();
        QVERIFY(out.startsWith("asdfafaf\n"));
        QVERIFY(out.contains("用户目录文件路径为：" + QFile::encodeName(m_home.path()) + "/ZorBelData\n"));
    }

    // Only a process named exactly "KIV" counts as the client.
    void endsWithoutClient_data() {
        // An empty name means that no other process is started.
        QTest::addColumn<QString>("otherName");
        QTest::newRow("nothing running") << QString();
        QTest::newRow("other letter case") << QStringLiteral("kiv");
        QTest::newRow("longer name") << QStringLiteral("KIV2");
    }
    void endsWithoutClient() {
        QFETCH(QString, otherName);
        QProcess other;
        if (!otherName.isEmpty())
            startNamed(other, otherName);
        QProcess watchdog;
        startWatchdog(watchdog);
        // Ends at its first check; the bound only catches a watchdog that stays.
        QTRY_COMPARE(watchdog.state(), QProcess::NotRunning);
        QCOMPARE(watchdog.exitCode(), 0);
        // The message is logged when a check finds the client, so its absence shows that the
        // lookalike was not taken for it.
        QVERIFY(!watchdog.readAllStandardError().contains("kiv还在"));
        stop(other);
    }

    void secondWatchdogExitsAtOnce() {
        QProcess client;
        startNamed(client, QStringLiteral("KIV"));
        QProcess first;
        QByteArray firstOut;
        connect(&first, &QProcess::readyReadStandardOutput, this, [&] { firstOut += first.readAllStandardOutput(); });
        startWatchdog(first);
        // Also stops waiting when the first watchdog has ended, so the next line can fail at once
        // and show its output.
        QTRY_VERIFY(firstOut.contains("asdfafaf") || first.state() != QProcess::Running);
        QVERIFY2(first.state() == QProcess::Running, firstOut.constData());

        QProcess second;
        startWatchdog(second);
        QVERIFY(second.waitForFinished(StateWaitMs()));
        // Code 1 tells a refused start from the normal end, which gives 0.
        QCOMPARE(second.exitCode(), 1);
        QVERIFY(second.readAllStandardOutput().isEmpty()); // it ends before saying anything

        QByteArray err;
        connect(&first, &QProcess::readyReadStandardError, this, [&] { err += first.readAllStandardError(); });
        QTRY_VERIFY(err.count("kiv还在") >= 2);
        QCOMPARE(first.state(), QProcess::Running);

        // The refused start must not have cut the first watchdog off from its client: it still
        // ends when the client goes.
        stop(client);
        QTRY_COMPARE(first.state(), QProcess::NotRunning);
        QCOMPARE(first.exitCode(), 0);
    }
};

// The tests need an event loop but no GUI; the moc output is included because the Q_OBJECT class
// is declared in a source file.
QTEST_GUILESS_MAIN(TestWatchdogProcess)
#include "tst_watchdog_process.moc"
