/*
 * Checks what the watchdog stores and sends by running its classes inside the test program, with a
 * local service that records the requests. Before each function, init builds a fresh home and
 * temporary folder, points the report host at the service and restores the default replies. A
 * typical test plants files in the data folder, drives a SoftWatchStart or a record object, then
 * reads the files back with its own parser or looks at the recorded requests. The watchdogs belong
 * to the fixture, and cleanup waits for their threads before it deletes them. Settings shared by
 * all watchdogs are made once in initTestCase, and a test that alters one relies on init or on
 * itself to put it back.
 */
#include "LoadTimeRecord.h"
#include "Md5.h"
#include "ProtecterPaths.h"
#include "ReportService.h"
#include "SoftWatchStart.h"
#include "ZB_Stting.h"

#include "TestService.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

#include <boost/archive/text_iarchive.hpp>
#include <boost/serialization/string.hpp>

#include <fstream>
#include <memory>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

// The watchdog's stored records and its reports, driven in-process against the test service.
class TestWatchdogRecords : public QObject {
    Q_OBJECT

private:
    // Held by pointer so that init can replace both folders; replacing one deletes the previous
    // test's folder with its contents.
    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<QTemporaryDir> m_tmp;
    // Runs through all the tests, so its address stays the same; init clears its routes and
    // recorded requests.
    TestService m_service;
    QStringList m_helpers; // stub programs put beside the test binary
    // TMPDIR as it was before the first init; empty stands for not set.
    QByteArray m_systemTmp;

    // Ends in a slash, so callers append the bare file name.
    QString dataDir() const { return m_home->path() + QStringLiteral("/ZorBelData/"); }
    static QString today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

    // Each test's watchdogs are deleted after it, once their detached threads have ended.
    std::vector<std::unique_ptr<SoftWatchStart>> m_watchdogs;
    // The fixture keeps ownership: callers must not delete the pointer, and it is valid until
    // cleanup.
    SoftWatchStart* newWatchdog() {
        m_watchdogs.push_back(std::make_unique<SoftWatchStart>(nullptr, "KIV.exe"));
        return m_watchdogs.back().get();
    }

    // Text archives store a string as its length and then its bytes, and the signature itself is
    // such a string of 22 characters. With 1, 50, "2026-12-13" and 1 the line is "22
    // serialization::archive 10 1 50 10 2026-12-13 1". The length counts UTF-8 bytes, not
    // characters.
    static void writeLoadTime(const QString& path, int hours, int minutes, const QString& day, int flag) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const QByteArray d = day.toUtf8();
        // Written as the original program's archive library (version 10) wrote it.
        f.write("22 serialization::archive 10 " + QByteArray::number(hours) + ' ' + QByteArray::number(minutes) + ' '
                + QByteArray::number(d.size()) + ' ' + d + ' ' + QByteArray::number(flag) + '\n');
    }

    struct Stored {
        // No test expects -1, so a field that was not read cannot pass for a stored 0.
        int hours = -1, minutes = -1, flag = -1;
        QString day;
    };
    // Reads with the plain archive class instead of LoadTimeRecord, so a mistake made alike in its
    // Load and Save still shows. The order of the fields is part of the format. A missing or
    // damaged file makes the archive constructor throw.
    static Stored readLoadTime() {
        Stored s;
        std::ifstream is(LoadTimeRecord::FilePath());
        boost::archive::text_iarchive ar(is);
        std::string day;
        ar >> s.hours >> s.minutes >> day >> s.flag;
        s.day = QString::fromStdString(day);
        return s;
    }

    // A copy of sleep under a name of this test's own, so that no other test's processes interfere.
    QString startClient(QProcess& p) {
        const QString name = QStringLiteral("KIVrec%1").arg(QCoreApplication::applicationPid());
        const QString path = m_tmp->filePath(name);
        if (!QFile::exists(path))
            QFile::copy(QStringLiteral("/bin/sleep"), path);
        // Set on each call, because the copy has to be executable by its owner before it can
        // start.
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
        p.start(path, {QStringLiteral("120")});
        // A failed start is not reported here; the caller has to check the state of the process.
        p.waitForStarted(StateWaitMs());
        return name;
    }

    // Carries the process id like startClient's name but another stem, so a watchdog given this
    // name finds no client at its first check.
    static QString absentName() { return QStringLiteral("KIVnone%1").arg(QCoreApplication::applicationPid()); }

    // Gives the four report paths the same reply. A test that wants a failure replaces the reply
    // of one path afterwards.
    void answerAll(int status = 200) {
        for (const char* path : {"/SoftRecord/utime", "/BugReport/bug_log", "/BugReport/soft_bug", "/BugReport/upload_bug"})
            m_service.setReply(path, TestService::Reply::raw("ok", "text/plain", status));
    }

    void writeHelper(const QString& path, const QByteArray& script) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(script);
        // Closed before the file is made executable, so the whole script is on disk and no longer
        // open for writing when something starts it.
        f.close();
        f.setPermissions(QFile::permissions(path) | QFileDevice::ExeOwner);
    }

private slots:
    void initTestCase() {
        // Has to be read before the first init, which overwrites the variable.
        m_systemTmp = qgetenv("TMPDIR");
        // The watchdogs here run through their closing steps inside the test program, which has to
        // live on for the checks that follow.
        SoftWatchStart::SetExitOnClose(false);
        // A minute counts as 12 ticks, so at 5 ms a counted minute passes in about 60 ms.
        SoftWatchStart::SetOnlineTickMs(5);
        SoftWatchStart::SetFinalWaitMs(0);
        QVERIFY(m_service.start());
        // The clearing of temporary files is tested with a Chinese name measured in GBK bytes;
        // without this codec that case would mean nothing.
        QVERIFY(QTextCodec::codecForName("GBK"));
    }

    void init() {
        // Each test's temporary folders come from the real one, not from the previous test's.
        if (m_systemTmp.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_systemTmp);
        // QTemporaryDir looks TMPDIR up when it is created, so this has to come after the variable
        // is restored and before it is pointed at m_tmp.
        m_home = std::make_unique<QTemporaryDir>();
        m_tmp = std::make_unique<QTemporaryDir>();
        QVERIFY(m_home->isValid() && m_tmp->isValid());
        qputenv("HOME", QFile::encodeName(m_home->path()));
        qputenv("TMPDIR", QFile::encodeName(m_tmp->path()));
        // Set anew for each test, because some tests remove or replace it.
        qputenv("KIV_HOST_REPORT", m_service.baseUrl().toUtf8());
        // Creates ZorBelData on the way, the folder that holds the records.
        QVERIFY(QDir().mkpath(dataDir() + QStringLiteral("LOG_TEXT")));
        // Undoes the 300 ms that the silent-service case sets.
        ReportService::SetTimeoutMs(5000);
        // Cleared first and then filled with the default replies, so no failure reply of an
        // earlier test remains.
        m_service.clearRoutes();
        m_service.clearRequests();
        answerAll();
    }

    void cleanup() {
        // A thread still running would use a deleted object, so the count has to reach 0 first.
        // Waiting with QTRY also keeps the event loop turning for anything the threads have
        // queued.
        for (const std::unique_ptr<SoftWatchStart>& w : m_watchdogs)
            QTRY_COMPARE(w->RunningThreads(), 0);
        m_watchdogs.clear();
        // The stubs lie beside the test binary, outside the temporary folders. One left behind
        // would be found by a later test that starts from there being none.
        for (const QString& h : std::as_const(m_helpers))
            QFile::remove(h);
        m_helpers.clear();
    }

    // ---- load-time record -------------------------------------------------------------------------------

    void loadTimeFileFormat() {
        newWatchdog();
        const QString path = dataDir() + QStringLiteral("loadtime.zb");
        QCOMPARE(QString::fromStdString(LoadTimeRecord::FilePath()), path);

        LoadTimeRecord created;
        QVERIFY(created.Load()); // missing: created with zeros and an empty day
        QVERIFY(QFile::exists(path));
        // Read back from the file, so this checks what the creation wrote and not just what the
        // object holds.
        Stored s = readLoadTime();
        QCOMPARE(s.hours, 0);
        QCOMPARE(s.minutes, 0);
        QCOMPARE(s.day, QString());
        QCOMPARE(s.flag, 0);

        // A file of the original archive version reads, and a rewrite keeps the order of the fields.
        writeLoadTime(path, 1, 50, QStringLiteral("2026-12-13"), 1);
        LoadTimeRecord rec;
        QVERIFY(rec.Load());
        QCOMPARE(rec.GetHours(), 1);
        QCOMPARE(rec.GetMinutes(), 50);
        QCOMPARE(rec.GetDay(), std::string("2026-12-13"));
        QCOMPARE(rec.GetFlag(), 1);
        // Changes one field only; the hours and the day read from the file must come through the
        // save untouched.
        rec.SetMinutes(7);
        QVERIFY(rec.Save());
        s = readLoadTime();
        QCOMPARE(s.hours, 1);
        QCOMPARE(s.minutes, 7);
        QCOMPARE(s.day, QStringLiteral("2026-12-13"));
        QCOMPARE(s.flag, 0); // a save always stores the flag 0
    }

    void loadTimeFailures() {
        newWatchdog();
        const QString path = dataDir() + QStringLiteral("loadtime.zb");

        // A missing file is not created by a save.
        LoadTimeRecord rec;
        // Having no file to update counts as success, unlike the write failure further down.
        QVERIFY(rec.Save());
        QVERIFY(!QFile::exists(path));

        // A damaged file does not load.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not an archive");
        f.close();
        QVERIFY(!rec.Load());

        // A write that fails is reported as a failure.
        QVERIFY(QFile::remove(path));
        // A folder in the file's place makes the write fail whatever rights the test runs with,
        // which a read-only file would not do for root.
        QVERIFY(QDir().mkdir(path));
        QVERIFY(!rec.Save());

        // Without the data folder nothing can be created.
        QVERIFY(QDir(dataDir()).removeRecursively());
        // Load normally creates a missing file, as in loadTimeFileFormat; here it has no folder to
        // create it in.
        QVERIFY(!rec.Load());
    }

    // A file that is no record is never read into memory, and the next save replaces it with a fresh one.
    void corruptLoadTimeIsReplaced_data() {
        QTest::addColumn<QByteArray>("content");
        // Declares a day of 3,000,000,000 bytes; a reader that trusted the number would ask for
        // about 3 GB.
        QTest::newRow("huge declared day length")
            << QByteArray("22 serialization::archive 10 1 50 3000000000 2026 1\n");
        // Declares 40 bytes where only 13 are left: the ten of the date, a blank, the flag and the
        // line end.
        QTest::newRow("day longer than the file")
            << QByteArray("22 serialization::archive 10 1 50 40 2026-12-13 1\n");
        // Declares ten bytes for the day but stops after the six of "2026-1".
        QTest::newRow("cut short") << QByteArray("22 serialization::archive 10 1 50 10 2026-1");
        // Starts with a complete, valid record, so only the 100000 characters after it give the
        // file away.
        QTest::newRow("longer than any record")
            << QByteArray("22 serialization::archive 10 1 50 10 2026-12-13 1\n") + QByteArray(100000, '0');
        QTest::newRow("not an archive") << QByteArray("not an archive");
    }
    void corruptLoadTimeIsReplaced() {
        QFETCH(QByteArray, content);
        newWatchdog();
        const QString path = dataDir() + QStringLiteral("loadtime.zb");
        // Needed twice: the first save below replaces the damaged file, so it is planted again for
        // the reporter.
        auto writeRaw = [&] {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(content);
        };
        writeRaw();
        LoadTimeRecord rec;
        // Values unlike the defaults, so that the zeros checked below prove that the failed Load
        // reset the object.
        rec.SetHours(7);
        rec.SetMinutes(8);
        rec.SetDay("2020-01-01");
        struct rusage before;
        ::getrusage(RUSAGE_SELF, &before);
        QVERIFY(!rec.Load());
        struct rusage after;
        ::getrusage(RUSAGE_SELF, &after);
        // ru_maxrss is the peak resident size, in KB on Linux, so the limit is 64 MB of growth. A
        // peak does not fall again, so memory taken and given back during Load counts too.
        QVERIFY2(after.ru_maxrss - before.ru_maxrss < 64 * 1024,
                 qPrintable(QString::number(after.ru_maxrss)));
        // Tells a damaged file from one that could not be opened or created, and leads to the
        // fresh record that the next save writes.
        QVERIFY(rec.IsCorrupt());
        QCOMPARE(rec.GetHours(), 0);
        QCOMPARE(rec.GetMinutes(), 0);
        QCOMPARE(rec.GetDay(), std::string());
        QCOMPARE(rec.GetFlag(), 0);
        QVERIFY(rec.Save());
        const Stored s = readLoadTime();
        QCOMPARE(s.hours, 0);
        QCOMPARE(s.minutes, 0);
        QCOMPARE(s.day, QString());
        // The same object that failed before now reads the repaired file.
        QVERIFY(rec.Load());

        // The reporter starts afresh instead of giving up, and its save repairs the file.
        writeRaw();
        SoftWatchStart* w = newWatchdog();
        bool closed = false;
        // Receives the watchdog's queued close: one still posted when the function ends goes with it, never
        // reaching a later function's stack through the reference.
        QObject closedHere;
        // Queued, so the lambda runs in the test's thread while QTRY turns the event loop, and the
        // flag needs no lock. The receiver is declared after the flag and therefore destroyed
        // before it; the other tests that watch this signal keep the same order.
        connect(
            w, &SoftWatchStart::signal_close, &closedHere, [&] { closed = true; }, Qt::QueuedConnection);
        QVERIFY(w->StartOnlineRecord(absentName().toStdString()));
        QTRY_VERIFY(closed);
        QTRY_COMPARE(m_service.requestsTo("/SoftRecord/utime").size(), 1);
        // The fresh record has an empty day, which differs from today and so counts as a finished
        // day: 0 * 60 + 0 minutes, reported with no date.
        QCOMPARE(m_service.requestsTo("/SoftRecord/utime").first().body,
                 QByteArray("clientIdentifie=&utime=0&day="));
        QCOMPARE(readLoadTime().day, today());
    }

    // A save writes a new file and renames it into place; the old record is never rewritten where it lies, so
    // a crash half-way cannot leave half a record.
    void saveReplacesTheFileWhole() {
        newWatchdog();
        const QString path = dataDir() + QStringLiteral("loadtime.zb");
        writeLoadTime(path, 1, 50, QStringLiteral("2026-12-13"), 0);
        // Called on the spot, so the bytes are taken before the save; a failed open would give an
        // empty array.
        const QByteArray old = [&] {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        const QString second = m_tmp->filePath(QStringLiteral("same-inode"));
        // A hard link is a second name for the same file on disk. Writing in place would change
        // what this name shows, while a rename moves only the first name to a new file and leaves
        // the old bytes here.
        QVERIFY(::link(QFile::encodeName(path).constData(), QFile::encodeName(second).constData()) == 0);
        LoadTimeRecord rec;
        QVERIFY(rec.Load());
        rec.SetMinutes(9);
        QVERIFY(rec.Save());
        QCOMPARE(readLoadTime().minutes, 9);
        QFile kept(second);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        // Unchanged bytes under the second name prove that the old file was not written to.
        QCOMPARE(kept.readAll(), old);
        QVERIFY(
            QDir(dataDir()).entryList(QDir::Files | QDir::Hidden).contains(QStringLiteral("loadtime.zb")));
        // No temporary file may remain, hidden ones included. The LOG_TEXT folder is not counted,
        // since only files are listed.
        QCOMPARE(QDir(dataDir()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }

    void startFailsWithoutRecord() {
        SoftWatchStart* w = newWatchdog();
        // Removed after the watchdog exists, so it is the start that meets the missing folder.
        QVERIFY(QDir(dataDir()).removeRecursively());
        bool closed = false;
        // Receives the watchdog's queued close: one still posted when the function ends goes with it, never
        // reaching a later function's stack through the reference.
        QObject closedHere;
        connect(w, &SoftWatchStart::signal_close, &closedHere, [&] { closed = true; }, Qt::QueuedConnection);
        QVERIFY(!w->StartOnlineRecord(absentName().toStdString()));
        // Delivers a close that was already queued; without this the flag would be false in any
        // case.
        QCoreApplication::processEvents();
        QCOMPARE(m_service.requestCount(), 0);
        QVERIFY(!closed);
    }

    // ---- daily report -----------------------------------------------------------------------------------

    void dailyReport_data() {
        QTest::addColumn<bool>("fileExists");
        QTest::addColumn<int>("hours");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QByteArray>("expectedBody"); // empty: no report
        // With no file, loading creates a record with zeros and an empty day, which is reported as
        // it stands.
        QTest::newRow("first run") << false << 0 << 0 << QString() << QByteArray("clientIdentifie=&utime=0&day=");
        // 1 hour 50 minutes goes out as one number: 60 + 50 = 110. The day sent is the stored one,
        // not today.
        QTest::newRow("new day") << true << 1 << 50 << QStringLiteral("2026-01-02")
                                 << QByteArray("clientIdentifie=&utime=110&day=2026-01-02");
        // The day is still going on, so nothing is sent and the 1 hour 50 stays in the record.
        QTest::newRow("same day") << true << 1 << 50 << today() << QByteArray();
    }
    void dailyReport() {
        QFETCH(bool, fileExists);
        QFETCH(int, hours);
        QFETCH(int, minutes);
        QFETCH(QString, day);
        QFETCH(QByteArray, expectedBody);
        SoftWatchStart* w = newWatchdog();
        if (fileExists)
            writeLoadTime(dataDir() + QStringLiteral("loadtime.zb"), hours, minutes, day, 0);
        bool closed = false;
        // Receives the watchdog's queued close: one still posted when the function ends goes with it, never
        // reaching a later function's stack through the reference.
        QObject closedHere;
        connect(w, &SoftWatchStart::signal_close, &closedHere, [&] { closed = true; }, Qt::QueuedConnection);

        QVERIFY(w->StartOnlineRecord(absentName().toStdString()));
        QTRY_VERIFY(closed); // no client: the online-time thread ends at its first tick
        if (expectedBody.isEmpty()) {
            QCOMPARE(m_service.requestsTo("/SoftRecord/utime").size(), 0);
            const Stored s = readLoadTime();
            QCOMPARE(s.hours, hours);
            QCOMPARE(s.minutes, minutes);
        } else {
            // Waits, since the request need not have reached the service by the time the start
            // returns.
            QTRY_COMPARE(m_service.requestsTo("/SoftRecord/utime").size(), 1);
            const TestService::Request r = m_service.requestsTo("/SoftRecord/utime").first();
            QCOMPARE(r.method, QByteArray("POST"));
            QCOMPARE(r.header("content-type"), QByteArray("application/x-www-form-urlencoded"));
            QCOMPARE(r.body, expectedBody);
            // The reported time must not be sent a second time, so the record begins again at zero
            // for today.
            const Stored s = readLoadTime();
            QCOMPARE(s.hours, 0);
            QCOMPARE(s.minutes, 0);
        }
        // Holds for all rows: the record carries today's date after the start, whether or not a
        // report was sent.
        QCOMPARE(readLoadTime().day, today());
    }

    void dailyReportEncodesValues() {
        SoftWatchStart* w = newWatchdog();
        // Sent unencoded, this value would end at the "&" and bring a second utime field with it.
        w->SettingRecord().SetIpMac("00-1A&utime=9 %");
        writeLoadTime(dataDir() + QStringLiteral("loadtime.zb"), 0, 5, QStringLiteral("2026-01-02"), 0);
        QVERIFY(w->StartOnlineRecord(absentName().toStdString()));
        QTRY_COMPARE(m_service.requestsTo("/SoftRecord/utime").size(), 1);
        const QMap<QString, QString> f = m_service.requestsTo("/SoftRecord/utime").first().formFields();
        // Exactly three fields after decoding shows that the characters inside the value did not
        // split the form.
        QCOMPARE(f.size(), 3);
        QCOMPARE(f.value("clientIdentifie"), QStringLiteral("00-1A&utime=9 %"));
        QCOMPARE(f.value("utime"), QStringLiteral("5"));
        QCOMPARE(f.value("day"), QStringLiteral("2026-01-02"));
    }

    // ---- online minutes ---------------------------------------------------------------------------------

    void minutesAddedToTheDay_data() {
        QTest::addColumn<int>("hours");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("flag");
        QTest::addColumn<int>("online");
        QTest::addColumn<int>("expectedHours");
        QTest::addColumn<int>("expectedMinutes");
        // 50 + 25 = 75 minutes, which carries one hour and leaves 15, so 1 hour becomes 2.
        QTest::newRow("1h50 + 25") << 1 << 50 << 0 << 25 << 2 << 15;
        QTest::newRow("nothing") << 0 << 0 << 0 << 0 << 0 << 0;
        // 59 + 1 makes exactly 60: the carry has to happen at 60 itself, not only above it.
        QTest::newRow("to the full hour") << 0 << 59 << 0 << 1 << 1 << 0;
        // 10 + 130 = 140 minutes, so two hours carry at once and 20 minutes remain: 3 + 2 = 5
        // hours.
        QTest::newRow("several hours") << 3 << 10 << 0 << 130 << 5 << 20;
        // With flag 1 the 25 online minutes are not added and the record stays as it was.
        QTest::newRow("sibling flag keeps the stored time") << 1 << 50 << 1 << 25 << 1 << 50;
    }
    void minutesAddedToTheDay() {
        QFETCH(int, hours);
        QFETCH(int, minutes);
        QFETCH(int, flag);
        QFETCH(int, online);
        QFETCH(int, expectedHours);
        QFETCH(int, expectedMinutes);
        SoftWatchStart* w = newWatchdog();
        writeLoadTime(dataDir() + QStringLiteral("loadtime.zb"), hours, minutes, today(), flag);
        w->SetOnlineMinutes(online);
        // Called directly, on the test's own thread, so the record is final when the call returns
        // and no waiting is needed.
        w->OnlineTimeThread(absentName().toStdString()); // gone at the first check: no minute added
        const Stored s = readLoadTime();
        QCOMPARE(s.hours, expectedHours);
        QCOMPARE(s.minutes, expectedMinutes);
        QCOMPARE(s.day, today());
        // A save stores flag 0, so a flag of 1 that is still there also shows that the record was
        // not rewritten.
        QCOMPARE(s.flag, flag);
    }

    // The stored flag 1 starts the sibling program when the client has gone, and only the one beside the
    // program: a planted copy on the search path never runs, and the flag 0 starts nothing.
    void siblingStartsOnFlagFromAppFolderOnly() {
        // Both scripts append to this one file, so its contents tell which of them ran, how often
        // and with how many arguments.
        const QString record = m_tmp->filePath(QStringLiteral("sibling-runs"));
        const QString pathDir = m_tmp->filePath(QStringLiteral("path"));
        QVERIFY(QDir().mkpath(pathDir));
        writeHelper(pathDir + QStringLiteral("/Pelvarin"), "#!/bin/sh\necho planted >> '" + QFile::encodeName(record) + "'\n");
        const QByteArray oldPath = qgetenv("PATH");
        // Put in front of the old path, so a lookup by bare name would find the planted copy
        // first.
        qputenv("PATH", QFile::encodeName(pathDir) + ':' + oldPath);
        const QString loadTime = dataDir() + QStringLiteral("loadtime.zb");

        // Not beside the program yet: the flag alone starts nothing, and the watchdog still closes.
        SoftWatchStart* w = newWatchdog();
        bool closed = false;
        // Receives the watchdog's queued close: one still posted when the function ends goes with it, never
        // reaching a later function's stack through the reference.
        QObject closedHere;
        connect(w, &SoftWatchStart::signal_close, &closedHere, [&] { closed = true; }, Qt::QueuedConnection);
        writeLoadTime(loadTime, 1, 50, today(), 1);
        w->OnlineTimeThread(absentName().toStdString());
        QTRY_VERIFY(closed);

        // Listed for removal before it is written, so cleanup deletes it even if a later step
        // fails.
        const QString sibling = QCoreApplication::applicationDirPath() + QStringLiteral("/Pelvarin");
        m_helpers << sibling;
        // "$#" is the shell's count of arguments, so a start without any writes "sibling 0".
        writeHelper(sibling, "#!/bin/sh\necho \"sibling $#\" >> '" + QFile::encodeName(record) + "'\n");
        // Flag 0 first and then flag 1, both with the sibling in place: only the second run may
        // add a line.
        writeLoadTime(loadTime, 1, 50, today(), 0);
        w->OnlineTimeThread(absentName().toStdString());
        writeLoadTime(loadTime, 1, 50, today(), 1);
        w->OnlineTimeThread(absentName().toStdString());
        qputenv("PATH", oldPath);

        // The shell creates the file before its echo writes: wait for the line, not for the file.
        const auto recorded = [&record] {
            QFile f(record);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        // One exact line covers all three runs: nothing planted ran, flag 0 started nothing, and
        // flag 1 started the sibling once.
        QTRY_COMPARE(recorded(), QByteArray("sibling 0\n")); // once, without arguments
    }

    void minutesCountedWhileClientRuns() {
        SoftWatchStart* w = newWatchdog();
        // Today's date keeps the daily report out of this test, and the zeros make the stored time
        // equal to the minutes counted.
        writeLoadTime(dataDir() + QStringLiteral("loadtime.zb"), 0, 0, today(), 0);
        QProcess client;
        const QString name = startClient(client);
        // startClient does not report a failed start, and without a client the watchdog would
        // close at its first tick.
        QCOMPARE(client.state(), QProcess::Running);
        bool closed = false;
        // Receives the watchdog's queued close: one still posted when the function ends goes with it, never
        // reaching a later function's stack through the reference.
        QObject closedHere;
        connect(w, &SoftWatchStart::signal_close, &closedHere, [&] { closed = true; }, Qt::QueuedConnection);

        QVERIFY(w->StartOnlineRecord(name.toStdString()));
        // Two minutes are 24 ticks of 5 ms, so about 120 ms of real time.
        QTRY_VERIFY(w->OnlineMinutes() >= 2); // one minute per 12 ticks
        QVERIFY(!closed);
        client.kill();
        // The client has to be gone before the next wait, since the watchdog closes only when it
        // no longer finds the name.
        client.waitForFinished(StateWaitMs());
        QTRY_VERIFY(closed);
        const Stored s = readLoadTime();
        // Hours and minutes are put together again, because the record may have carried full
        // hours.
        QCOMPARE(s.hours * 60 + s.minutes, w->OnlineMinutes());
        QCOMPARE(m_service.requestsTo("/SoftRecord/utime").size(), 0);
    }

    // ---- close-time reports -----------------------------------------------------------------------------

    void versionText() {
        // The digits of the number are written out with dots between them: 310000 gives 3, 1, 0,
        // 0, 0, 0.
        QCOMPARE(SoftWatchStart::VersionText(310000), std::string("3.1.0.0.0.0"));
        QCOMPARE(SoftWatchStart::VersionText(333000), std::string("3.3.3.0.0.0"));
    }

    void reportsSentWithTheirFields() {
        SoftWatchStart* w = newWatchdog();
        // The blank, "&" and "=" have to arrive as part of the value, both in the encoded forms
        // and in the multipart body, where they stand unencoded.
        w->SettingRecord().SetIpMac("00-11-22 &mac=1");
        // A "+" left as it is would be decoded as a blank in a form.
        w->SettingRecord().SetLastEmail("user+1@example.cn");
        // Holds the characters that mean something in a form, a "%25" that must not be decoded
        // twice, line ends and Chinese text in UTF-8.
        const QByteArray log = "line one a&b=c+d %25\n\xe4\xb8\xad\xe6\x96\x87 second line\n";
        // The length is passed because the zero byte would otherwise end the array after "MDMP".
        QByteArray dump("MDMP\0\x01\r\n--not-a-boundary\r\n\xff", 24);
        {
            // The inner block closes the file, so its bytes are on disk before the watchdog reads
            // it.
            QFile f(w->FatalErrorLogPath());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(log);
        }
        {
            QFile f(w->DumpPath());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(dump);
        }

        w->ReportAndClose();

        // Taken without waiting: the requests have been made by the time ReportAndClose returns.
        // Their order matters, since a failed log report stops the later ones.
        const QList<TestService::Request> all = m_service.requests();
        QCOMPARE(all.size(), 3);
        QCOMPARE(all[0].path, QByteArray("/BugReport/bug_log"));
        QCOMPARE(all[1].path, QByteArray("/BugReport/soft_bug"));
        QCOMPARE(all[2].path, QByteArray("/BugReport/upload_bug"));

        QCOMPARE(all[0].header("content-type"), QByteArray("application/x-www-form-urlencoded"));
        QMap<QString, QString> f = all[0].formFields();
        QCOMPARE(f.keys(), QStringList({"clientIdentifie", "log"}));
        QCOMPARE(f.value("clientIdentifie"), QStringLiteral("00-11-22 &mac=1"));
        QCOMPARE(f.value("log").toUtf8(), log);

        QCOMPARE(all[1].header("content-type"), QByteArray("application/x-www-form-urlencoded"));
        // Taken from the raw body, because formFields gives a map sorted by key and would hide the
        // order in which the fields were sent.
        const QList<QByteArray> names = [&] {
            QList<QByteArray> n;
            for (const QByteArray& pair : all[1].body.split('&'))
                n << pair.left(pair.indexOf('='));
            return n;
        }();
        QCOMPARE(names, QList<QByteArray>({"ver", "clientIdentifie", "code", "os", "autoStart", "lanNum", "email"}));
        f = all[1].formFields();
        QCOMPARE(f.value("ver"), QStringLiteral("3.1.0.0.0.0"));
        QCOMPARE(f.value("clientIdentifie"), QStringLiteral("00-11-22 &mac=1"));
        Md5 md5;
        // The code is the MD5 of version, client id and check text joined without separators. The
        // id goes in as set, not in its encoded form.
        md5.Update(std::string("3.1.0.0.0.0") + "00-11-22 &mac=1" + ReportService::CheckText().toStdString());
        QCOMPARE(f.value("code"), QString::fromStdString(md5.ToHex()));
        // An MD5 has 16 bytes, so 32 hexadecimal digits.
        QCOMPARE(f.value("code").size(), 32);
        QCOMPARE(f.value("os"), QStringLiteral("_32b"));
        QCOMPARE(f.value("autoStart"), QStringLiteral("1"));
        QCOMPARE(f.value("lanNum"), QStringLiteral("1"));
        QCOMPARE(f.value("email"), QStringLiteral("user+1@example.cn"));

        const QByteArray type = all[2].header("content-type");
        // The digits of the boundary are not known beforehand, so the pattern fixes the 27 dashes
        // and captures the whole boundary for the expected body.
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("^multipart/form-data; boundary=(-{27}\\d+)$")).match(QString::fromLatin1(type));
        QVERIFY2(m.hasMatch(), type.constData());
        const QByteArray b = m.captured(1).toLatin1();
        // Each part opens with "--" and the boundary, and the last boundary has "--" behind it as
        // well. Lines end in CR LF, a blank line separates the headers from the data, and the dump
        // goes in byte for byte under its full path as file name.
        const QByteArray expected = "--" + b + "\r\nContent-Disposition: form-data; name=\"name\"\r\n"
                                    "Content-Transfer-Encoding: 8bit\r\n\r\nMiniDump.dmp\r\n--" + b
                                    + "\r\nContent-Disposition: form-data; name=\"mac\"\r\n"
                                      "Content-Transfer-Encoding: 8bit\r\n\r\n00-11-22 &mac=1\r\n--" + b
                                    + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\""
                                    + QFile::encodeName(w->DumpPath())
                                    + "\"\r\nContent-Transfer-Encoding: 8bit\r\n\r\n" + dump + "\r\n--" + b + "--\r\n";
        QCOMPARE(all[2].body, expected);
        // The length counts the entire multipart body, from the first boundary to the last line
        // end.
        QCOMPARE(all[2].header("content-length"), QByteArray::number(expected.size()));

        // Delivered, so no longer kept.
        QVERIFY(!QFile::exists(w->FatalErrorLogPath()));
        QVERIFY(!QFile::exists(w->DumpPath()));
    }

    // Local logs and dumps are the only copies: they go only once the service has answered 2xx.
    void reportFailuresKeepFiles_data() {
        QTest::addColumn<int>("logBytes");
        QTest::addColumn<QString>("failure"); // "", "status", "silent", "no host", "dump status"
        QTest::addColumn<QStringList>("expectedPaths");
        QTest::addColumn<bool>("logKept");
        QTest::addColumn<bool>("dumpKept");
        const QStringList all{"/BugReport/bug_log", "/BugReport/soft_bug", "/BugReport/upload_bug"};
        // An empty log means that there is nothing to report: not even the dump is sent, and both
        // files stay.
        QTest::newRow("empty log: nothing sent") << 0 << QString() << QStringList() << true << true;
        // The log goes first, and a refusal ends the sequence, so the service sees one request and
        // the dump is not tried.
        QTest::newRow("log refused") << 10 << QStringLiteral("status") << QStringList{all[0]} << true << true;
        QTest::newRow("service silent") << 10 << QStringLiteral("silent") << QStringList{all[0]} << true << true;
        QTest::newRow("no report host") << 10 << QStringLiteral("no host") << QStringList() << true << true;
        // The log was delivered before the dump failed, so the log is gone and the dump alone is
        // kept.
        QTest::newRow("dump refused") << 10 << QStringLiteral("dump status") << all << false << true;
    }
    void reportFailuresKeepFiles() {
        QFETCH(int, logBytes);
        QFETCH(QString, failure);
        QFETCH(QStringList, expectedPaths);
        QFETCH(bool, logKept);
        QFETCH(bool, dumpKept);
        SoftWatchStart* w = newWatchdog();
        {
            // With logBytes 0 the file exists but is empty, which is not the same case as a
            // missing log.
            QFile f(w->FatalErrorLogPath());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(logBytes, 'x'));
            QFile d(w->DumpPath());
            QVERIFY(d.open(QIODevice::WriteOnly));
            d.write("dump");
        }
        if (failure == QLatin1String("status"))
            m_service.setReply("/BugReport/bug_log", TestService::Reply::raw("no", "text/plain", 500));
        if (failure == QLatin1String("dump status"))
            m_service.setReply("/BugReport/upload_bug", TestService::Reply::raw("no", "text/plain", 503));
        if (failure == QLatin1String("silent")) {
            // The service takes the request but gives no reply, so only the client's own time-out
            // can end the wait.
            TestService::Reply never;
            never.never = true;
            m_service.setReply("/BugReport/bug_log", never);
            ReportService::SetTimeoutMs(300);
        }
        if (failure == QLatin1String("no host"))
            qunsetenv("KIV_HOST_REPORT");

        QElapsedTimer t;
        t.start();
        w->ReportAndClose();
        // A silent service is left at the time-out set, far below the default of 60 s.
        QVERIFY2(t.elapsed() < 30000, qPrintable(QString::number(t.elapsed())));
        QStringList paths;
        for (const TestService::Request& r : m_service.requests())
            paths << QString::fromLatin1(r.path);
        // Compares the whole list, so an extra request, a repeated one or a different order fails
        // too.
        QCOMPARE(paths, expectedPaths);
        QCOMPARE(QFile::exists(w->FatalErrorLogPath()), logKept);
        QCOMPARE(QFile::exists(w->DumpPath()), dumpKept);
    }

    void reportBase_data() {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("expected"); // empty: nothing is sent
        QTest::newRow("http") << "http://127.0.0.1:8080" << "http://127.0.0.1:8080/BugReport/bug_log";
        // The slash that ends the base and the one that begins the path become one, and the base's
        // own folder "/rs" is kept.
        QTest::newRow("https with a path") << "https://127.0.0.1/rs/" << "https://127.0.0.1/rs/BugReport/bug_log";
        // Only http and https bases are covered here as usable; another scheme gives no address at
        // all.
        QTest::newRow("other scheme") << "ftp://127.0.0.1" << QString();
        QTest::newRow("no host") << "http://" << QString();
        QTest::newRow("unset") << QString() << QString();
    }
    void reportBase() {
        QFETCH(QString, base);
        QFETCH(QString, expected);
        // The "unset" row stores an empty value here; the case with the variable really removed is
        // in reportFailuresKeepFiles.
        qputenv("KIV_HOST_REPORT", base.toUtf8());
        const QUrl url = ReportService::UrlFor(QStringLiteral("/BugReport/bug_log"));
        // An invalid URL is turned into an empty string, the form in which the rows express that
        // nothing is sent.
        QCOMPARE(url.isValid() ? url.toString() : QString(), expected);
    }

    // ---- temporary files --------------------------------------------------------------------------------

    void clearTempFiles_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("inOwnFolder");
        QTest::addColumn<bool>("deleted");
        // The name decides: the mark "-_-" with exactly 14 bytes before it, here the digits
        // 20261214101010.
        QTest::newRow("14 bytes before the mark") << "20261214101010-_-a.tmp" << true << true;
        // Seven Chinese characters are 14 bytes in GBK but 21 in UTF-8, so this row fails if the
        // length is taken in UTF-8 or in characters.
        QTest::newRow("14 GBK bytes of Chinese") << "测试测试测试测-_-a" << true << true;
        QTest::newRow("13 bytes") << "2026121410101-_-a" << true << false;
        // There are 14 bytes before the second mark, but the first one already stands after a
        // single byte, and that one counts.
        QTest::newRow("earlier mark too") << "a-_-2026121410-_-x" << true << false;
        QTest::newRow("no mark") << "20261214101010___a" << true << false;
        // The name would qualify; the file stays because it lies directly in the temporary folder
        // and not in the program's own folder.
        QTest::newRow("system temp folder") << "20261214101010-_-a.tmp" << false << false;
    }
    void clearTempFiles() {
        QFETCH(QString, name);
        QFETCH(bool, inOwnFolder);
        QFETCH(bool, deleted);
        SoftWatchStart* w = newWatchdog();
        const QString own = SoftWatchStart::TempFolder();
        // The added slash makes sure that the folder lies inside the test's folder and does not
        // merely begin with the same characters.
        QVERIFY(own.startsWith(m_tmp->path() + QStringLiteral("/")));
        QVERIFY(QDir().mkpath(own));
        const QString path = (inOwnFolder ? own : m_tmp->path()) + QStringLiteral("/") + name;
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // True in all rows: finding nothing to delete is not a failure.
        QVERIFY(w->ClearTempFiles());
        QCOMPARE(!QFile::exists(path), deleted);
    }

    void clearTempFilesLeavesLinksAndFolders() {
        SoftWatchStart* w = newWatchdog();
        const QString own = SoftWatchStart::TempFolder();
        // Folder and link both have 14 digits before the mark, so it is only their kind that
        // spares them.
        QVERIFY(QDir().mkpath(own + QStringLiteral("/20261214101010-_-dir")));
        const QString target = m_tmp->filePath(QStringLiteral("target"));
        QFile t(target);
        QVERIFY(t.open(QIODevice::WriteOnly));
        t.close();
        const QString link = own + QStringLiteral("/20261214101010-_-link");
        QVERIFY(QFile::link(target, link));
        QVERIFY(w->ClearTempFiles());
        // Asks about the link itself; QFile::exists would follow it and answer for the target.
        QVERIFY(QFileInfo(link).isSymLink());
        QVERIFY(QFile::exists(target));
        QVERIFY(QFileInfo(own + QStringLiteral("/20261214101010-_-dir")).isDir());
    }

    // ---- settings file ----------------------------------------------------------------------------------

    void settingFileNeverHoldsPassword() {
        newWatchdog();
        ZB_Stting rec;
        rec.SetLastEmail("me@example.cn");
        rec.SetLastPassword("s3cret-pass");
        rec.SetIpMac("AA-BB");
        rec.SetIOS("Linux");
        rec.SetIOSW(64);
        rec.SetLANmemberNumber(4);
        QCOMPARE(rec.GetLastPassword(), std::string("s3cret-pass")); // kept in memory only
        QVERIFY(rec.writesetting());

        const QString path = dataDir() + QStringLiteral("setting.zb");
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Searches the raw bytes, so the text would be found in whatever field it had ended up.
        QVERIFY(!f.readAll().contains("s3cret"));

        std::ifstream is(QFile::encodeName(path).toStdString());
        boost::archive::text_iarchive ar(is);
        // The fields checked below start with values other than the expected ones, for example -1
        // for sync and "x" for the password, so a pass means that they were really read.
        int version = 0, iosw = 0, lan = 0, sync = -1;
        bool autoLogin = true, autoFriend = true, autoStart = false, reg = true, first = false, help = false,
             print = false, warehouse = false;
        std::string email, password = "x", ipMac, ios, filepath;
        // The archive has no field names, so this order is the format itself; a field added or
        // moved in the record has to be matched here.
        ar >> version >> autoLogin >> email >> password >> autoFriend >> ipMac >> ios >> iosw >> autoStart >> reg
           >> lan >> filepath >> first >> help >> print >> warehouse >> sync;
        QCOMPARE(version, 310000);
        QCOMPARE(email, std::string("me@example.cn"));
        // The password keeps its place in the file as an empty string, so the fields after it stay
        // where a reader expects them.
        QCOMPARE(password, std::string());
        QCOMPARE(ipMac, std::string("AA-BB"));
        QCOMPARE(ios, std::string("Linux"));
        QCOMPARE(iosw, 64);
        QVERIFY(autoStart);
        QCOMPARE(lan, 4);
        QVERIFY(first && help && print && warehouse);
        QCOMPARE(sync, 0);
    }

    void boundedCopyIntoTheRecord() {
        ZB_Stting rec;
        // 2000 characters are cut to 1024 and not refused.
        rec.SetLastEmail(std::string(2000, 'a'));
        QCOMPARE(rec.GetLastEmail(), std::string(1024, 'a'));
        // Exactly 1024 characters fit whole, so none of them is given up for an end mark.
        rec.SetIpMac(std::string(1024, 'b'));
        QCOMPARE(rec.GetIpMac(), std::string(1024, 'b'));
    }

    // ---- thumbnail helper -------------------------------------------------------------------------------

    void thumbnailHelperFromAppFolderOnly() {
        SoftWatchStart* w = newWatchdog();
        const QString record = m_tmp->filePath(QStringLiteral("helper-args"));
        // One on the search path must never be picked up.
        const QString pathDir = m_tmp->filePath(QStringLiteral("path"));
        QVERIFY(QDir().mkpath(pathDir));
        writeHelper(pathDir + QStringLiteral("/KIV_TbHelper"),
                    "#!/bin/sh\necho planted >> '" + QFile::encodeName(record) + "'\n");
        const QByteArray oldPath = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(pathDir) + ':' + oldPath);
        // The only helper so far is the one on the search path, so this call must start nothing
        // and still return.
        w->CallSoftTbHelper(true);
        QVERIFY(!QFile::exists(record));

        const QString helper = QCoreApplication::applicationDirPath() + QStringLiteral("/KIV_TbHelper");
        m_helpers << helper;
        // Writes the arguments on one line per call, so the file shows both the values and the
        // order of the calls.
        writeHelper(helper, "#!/bin/sh\necho \"$@\" >> '" + QFile::encodeName(record) + "'\n");
        w->CallSoftTbHelper(true);
        w->CallSoftTbHelper(false);
        qputenv("PATH", oldPath);
        // Read without waiting, because CallSoftTbHelper waits for the helper to end before it
        // returns.
        QFile f(record);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The two calls differ only in the second argument: 1 for true and 3 for false.
        QCOMPARE(f.readAll(), QByteArray("0 1 2 kiv\n0 3 2 kiv\n"));
    }

    void thumbnailHelperWaitIsBounded() {
        SoftWatchStart* w = newWatchdog();
        const QString helper = QCoreApplication::applicationDirPath() + QStringLiteral("/KIV_TbHelper");
        m_helpers << helper;
        // exec puts sleep in the place of the shell, so ending the started process ends the sleep
        // itself and leaves no child behind.
        writeHelper(helper, "#!/bin/sh\nexec sleep 60\n");
        SoftWatchStart::SetHelperWaitMs(300);
        QElapsedTimer t;
        t.start();
        w->CallSoftTbHelper(true);
        // The helper lives 60 s and the default wait is 30 s: the wait set ends it well before either.
        QVERIFY2(t.elapsed() < 20000, qPrintable(QString::number(t.elapsed())));
        // The wait is shared by all watchdogs and init does not reset it, so it is set back here.
        SoftWatchStart::SetHelperWaitMs(30000);
    }
};

// Provides the application object and event loop that the queued signals and the QTRY waits depend
// on.
QTEST_MAIN(TestWatchdogRecords)
#include "tst_watchdog_records.moc"
