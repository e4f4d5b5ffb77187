// The updater in-process: the progress window (offscreen), the downloader against the test service,
// the archive extractor's entry rules and the hand-over split.
#include "DownUrlFile.h"
#include "Down_loading_show.h"
#include "My_button.h"
#include "TestService.h"
#include "UpdateSteps.h"
#include "UpdaterGlobals.h"
#include "UpdaterTestFiles.h"
#include "ZB_ProcessCout.h"
#include "ZB_Schedule.h"
#include "ZWZipExtract.h"
#include "ZipLayer.h"
#include "ZipBuilder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

#include <limits>
#include <string>
#include <vector>

namespace {

// The extractor takes wide C strings, so both paths are converted into named locals that live
// until the call has returned. Its result goes back unchanged; the tests expect 1 for an unpacked
// archive and 0 for a refused one.
int Extract(const QString& archive, const QString& folder) {
    const std::wstring a = archive.toStdWString();
    const std::wstring f = folder.toStdWString();
    return ZWZipExtract(a.c_str(), f.c_str());
}

// The updater's extractor and the client's, which must hold to the same rules.
int ExtractWith(const QString& extractor, const QString& archive, const QString& folder) {
    // A name other than "updater" picks the client's extractor, so a misspelt data row would test
    // the client without a warning.
    return extractor == QLatin1String("updater") ? Extract(archive, folder)
                                                 : ZipLayer::Extract(archive, folder);
}

unsigned ModeOf(const QString& path) {
    struct stat st;
    // lstat looks at a link itself, not at what it points to, and the mask keeps the setuid,
    // setgid and sticky bits beside the permissions. 0xFFFF lies above 07777, so a failed lookup
    // cannot equal a mode the tests expect.
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? unsigned(st.st_mode & 07777) : 0xFFFFu;
}

QStringList FilesBelow(const QString& root) {
    QStringList out;
    // Hidden and System bring in dot files and dangling links. Subdirectories without
    // FollowSymlinks lists a linked folder as one entry and does not descend into it. A root that
    // does not exist gives an empty list.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(root).relativeFilePath(it.next());
    out.sort();
    return out;
}

// What one Fetch saw: the codes sent, whether the result was already there when DownloadFile
// returned, and the path of the stored file. By the rows below, 1 is success, 2 a failed or
// refused download and 3 a wrong digest.
struct Download {
    QList<int> codes;
    bool atOnce = false;
    QString path;
};

} // namespace

// The tests share one temporary folder, one home in it and one service. Qt Test runs initTestCase
// once and init before each test and each data row, so what init does not clear, such as files in
// the home or the archives beside it, stays for later tests.
class TestUpdaterUnits : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_tmp;
    QString m_home;
    TestService m_service;

    QString Downloads() const { return m_home + QStringLiteral("/KIV_Data/updates"); }

    Download Fetch(const QString& url, const QString& md5) {
        DownUrlFile downloader;
        Download result;
        // The spy must be connected before DownloadFile, because some results are sent from inside
        // that call.
        QSignalSpy spy(&downloader, &DownUrlFile::send_message);
        downloader.SetMd5(md5);
        downloader.DownloadFile(url);
        result.atOnce = downloader.IsFinishedAtOnce();
        // Waiting after a result that came at once would look for a second signal and use up the
        // whole time limit. If no signal comes in time, codes stays empty and the caller's
        // comparison fails.
        if (!result.atOnce)
            spy.wait(StateWaitMs());
        for (const QList<QVariant>& args : spy)
            result.codes << args.at(0).toInt();
        result.path = downloader.GetFilePath();
        return result;
    }

private slots:
    void initTestCase() {
        QVERIFY(m_tmp.isValid());
        m_home = m_tmp.path() + QStringLiteral("/home");
        QVERIFY(QDir().mkpath(m_home));
        // HOME is moved into the temporary folder before a downloader is made, so the updates
        // folder and the .bashrc of the tests stay out of the real home.
        qputenv("HOME", m_home.toUtf8());
        QVERIFY(m_service.start());
    }

    void init() {
        m_service.clearRoutes();
        m_service.clearRequests();
        // A file left by an earlier row could be reused without a request and change the outcome
        // of the next one. The link that the link row leaves is removed as a link; its target
        // stays.
        QDir(Downloads()).removeRecursively();
    }

    // ---- progress window ----

    void progressBarSegments_data() {
        QTest::addColumn<int>("percent");
        QTest::addColumn<bool>("left");
        QTest::addColumn<bool>("middle");
        QTest::addColumn<bool>("right");
        QTest::addColumn<int>("middleColumn"); // -1: not looked at

        QTest::newRow("0 %") << 0 << false << false << false << -1;
        // The expected figures fit a fill of 380 px at 100 %, cut to whole pixels, with 6 px taken
        // off for the middle column: 1 % is 3 px and leaves nothing for it, 2 % is 7 px and leaves
        // 1, 50 % is 190 px and leaves 184.
        QTest::newRow("1 % (3 px: left cap only)") << 1 << true << false << false << 0;
        QTest::newRow("2 % (7 px: all segments)") << 2 << true << true << true << 1;
        QTest::newRow("50 %") << 50 << true << true << true << 184;
        QTest::newRow("100 %") << 100 << true << true << true << 374;
        // The fill stops at its 100 % width, but the label does not: the text expected for this
        // row reads 150%.
        QTest::newRow("above 100 %") << 150 << true << true << true << 374;
    }

    void progressBarSegments() {
        QFETCH(int, percent);
        QFETCH(bool, left);
        QFETCH(bool, middle);
        QFETCH(bool, right);
        QFETCH(int, middleColumn);

        Down_loading_show window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, StateWaitMs()));
        window.SetValue(percent);

        auto* bar = window.findChild<ZB_Schedule*>(QStringLiteral("bar"));
        QVERIFY(bar);
        QCOMPARE(bar->width(), 398);
        QCOMPARE(bar->height(), 11);
        QCOMPARE(bar->pos(), QPoint(0, 72));
        // isHidden tells whether the segment itself was hidden, whatever the state of its parents;
        // isVisible would also depend on the window.
        QCOMPARE(!bar->findChild<QWidget*>(QStringLiteral("fill_left"))->isHidden(), left);
        QCOMPARE(!bar->findChild<QWidget*>(QStringLiteral("fill_mid"))->isHidden(), middle);
        QCOMPARE(!bar->findChild<QWidget*>(QStringLiteral("fill_right"))->isHidden(), right);
        if (middleColumn >= 0)
            QCOMPARE(bar->findChild<QGridLayout*>(QStringLiteral("fill_layout"))->columnMinimumWidth(1), middleColumn);

        auto* label = window.findChild<QLabel*>(QStringLiteral("percent"));
        QVERIFY(label);
        QCOMPARE(label->text(), QStringLiteral("<font color='#ffffff' style=' font-weight:600; font-size:12px; '>%1%</font>")
                                    .arg(percent));
    }

    void progressWindowPictures() {
        Down_loading_show window;
        QCOMPARE(window.size(), QSize(400, 150));
        QVERIFY(window.windowFlags() & Qt::FramelessWindowHint);
        auto* back = window.findChild<My_button*>(QStringLiteral("back"));
        QVERIFY(back);
        // One frame of the three-frame strip, at the top right.
        QCOMPARE(back->size(), QSize(55, 15));
        QCOMPARE(back->pos(), QPoint(330, 0));
        QVERIFY(!window.mask().isEmpty());
    }

    void backButtonFadesOutOnce() {
        Down_loading_show window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, StateWaitMs()));
        auto* back = window.findChild<My_button*>(QStringLiteral("back"));
        QVERIFY(back);
        QTest::mouseClick(back, Qt::LeftButton);
        QTest::mouseClick(back, Qt::LeftButton);
        // The second click falls into the running fade and must not start another. The animations
        // are counted by object name right after the clicks, before the event loop has had time to
        // finish one.
        QCOMPARE(window.findChildren<QPropertyAnimation*>(QStringLiteral("fade_out")).size(), 1);
        QTRY_VERIFY(!window.isVisible());
        // The step keeps feeding a closed window.
        window.SetValue(40);
    }

    void buttonReleaseWithoutPressEmitsNothing() {
        My_button button(3);
        QSignalSpy clicked(&button, &My_button::clicked);
        // The release is built by hand because QTest::mouseClick would send a press first.
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&button, &release);
        QCOMPARE(clicked.count(), 0);
    }

    void droppedAboveTheScreenSnapsToTop() {
        Down_loading_show window;
        window.move(200, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, StateWaitMs()));
        const QPoint start = window.pos();
        const QPoint grab(50, 50);
        QMouseEvent press(QEvent::MouseButtonPress, grab, start + grab, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&window, &press);
        // The drop point is 30 px right of the grab point and 20 px above the screen. From a start
        // of (200, 100) the press is at (250, 150) and the drop at (280, -20), so the window
        // follows to (230, -70) and the release brings it to (230, 0).
        const QPoint dropScreen(start.x() + grab.x() + 30, -20);
        QMouseEvent move(QEvent::MouseMove, grab, dropScreen, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &move);
        QCOMPARE(window.pos(), QPoint(start.x() + 30, -20 - grab.y()));
        QMouseEvent release(QEvent::MouseButtonRelease, grab, dropScreen, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(&window, &release);
        QCOMPARE(window.pos(), QPoint(start.x() + 30, 0));
    }

    // ---- downloader ----

    void downloadsIntoItsOwnFolder_data() {
        QTest::addColumn<QString>("urlPath");
        QTest::addColumn<QString>("storedName");
        QTest::newRow("plain name") << "/static/patch_1.2.zip" << "patch_1.2.zip";
        // The leading dot is dropped, so the name from the address cannot make a hidden file.
        QTest::newRow("dot-file name") << "/static/.bashrc" << "bashrc";
        // %20 and %24 stand for a space and a dollar sign; each becomes an underscore in the
        // stored name.
        QTest::newRow("odd characters") << "/static/a%20b%24c.zip" << "a_b_c.zip";
    }

    void downloadsIntoItsOwnFolder() {
        QFETCH(QString, urlPath);
        QFETCH(QString, storedName);
        const QByteArray body = "archive bytes " + urlPath.toUtf8();
        m_service.setPrefixHandler("/static/", [body](const TestService::Request&) {
            return TestService::Reply::raw(body, "application/zip");
        });
        QVERIFY(WriteFile(m_home + "/.bashrc", "user file"));

        // The digest is passed in lower case although GetFileMd5Upper gives upper case: the
        // comparison must not depend on letter case.
        const Download d = Fetch(m_service.baseUrl() + urlPath, Md5Hex(body).toLower());
        QVERIFY(!d.atOnce);
        QCOMPARE(d.codes, QList<int>{1});
        QCOMPARE(d.path, Downloads() + "/" + storedName);
        QCOMPARE(ReadAll(d.path), body);
        QCOMPARE(ReadAll(m_home + "/.bashrc"), QByteArray("user file"));
    }

    void redirectedDownloadIsClean() {
        const QByteArray body = "the archive";
        TestService::Reply moved = TestService::Reply::raw("redirect page body", "text/plain", 302);
        // The relative address is resolved against /static/sub/patch.zip and gives
        // /static/final.zip.
        moved.headers.append(qMakePair(QByteArray("Location"), QByteArray("../final.zip")));
        m_service.setReply("/static/sub/patch.zip", moved);
        m_service.setReply("/static/final.zip", TestService::Reply::raw(body, "application/zip"));

        const Download d = Fetch(m_service.baseUrl() + "/static/sub/patch.zip", Md5Hex(body));
        QCOMPARE(d.codes, QList<int>{1});
        // The stored name comes from the address first asked for, not from the one the redirect
        // leads to.
        QCOMPARE(d.path, Downloads() + "/patch.zip");
        QCOMPARE(ReadAll(d.path), body);
        QCOMPARE(m_service.requestsTo("/static/final.zip").size(), 1);
    }

    void downloadResults_data() {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("atOnce");
        QTest::addColumn<bool>("fileLeft");

        QTest::newRow("404") << "404" << 2 << false << false;
        QTest::newRow("body cut short") << "cut" << 2 << false << false;
        // A file that is not the announced archive is removed at once.
        QTest::newRow("wrong MD5") << "wrong md5" << 3 << false << false;
        // An empty digest does not switch the check off; it counts as a mismatch.
        QTest::newRow("empty MD5") << "empty md5" << 3 << false << false;
        QTest::newRow("server never answers") << "silent" << 2 << false << false;
        QTest::newRow("server stalls after 100 bytes") << "stall" << 2 << false << false;
        QTest::newRow("URL path ending in /") << "slash" << 2 << true << false;
        QTest::newRow("file: address") << "file" << 2 << true << false;
        QTest::newRow("target is a link") << "link" << 2 << true << false;
    }

    void downloadResults() {
        QFETCH(QString, scenario);
        QFETCH(int, code);
        QFETCH(bool, atOnce);
        QFETCH(bool, fileLeft);

        const QByteArray body(50000, 'z');
        TestService::Reply reply = TestService::Reply::raw(body, "application/zip");
        if (scenario == "404")
            reply = TestService::Reply::raw("not found", "text/plain", 404);
        if (scenario == "cut")
            reply.cutAfter = 1000;
        if (scenario == "silent")
            reply.never = true;
        if (scenario == "stall")
            reply.stallAfter = 100;
        m_service.setReply("/static/p.zip", reply);
        // The short limit lets the silent and stall rows end soon. It has to be in the environment
        // before Fetch makes and starts the downloader.
        qputenv("KIV_UPDATER_DOWNLOAD_TIMEOUT_MS", "300");

        QString url = m_service.baseUrl() + "/static/p.zip";
        QString md5 = Md5Hex(body);
        if (scenario == "wrong md5")
            md5 = Md5Hex("other");
        if (scenario == "empty md5")
            md5.clear();
        if (scenario == "slash")
            url = m_service.baseUrl() + "/static/";
        if (scenario == "file") {
            QVERIFY(WriteFile(m_home + "/p.zip", body));
            // The local file exists and has the expected digest, so the kind of address alone can
            // be the reason for the refusal.
            url = QUrl::fromLocalFile(m_home + "/p.zip").toString();
        }
        const QString victim = m_home + "/victim.txt";
        if (scenario == "link") {
            QVERIFY(WriteFile(victim, "keep me"));
            QVERIFY(QDir().mkpath(Downloads()));
            QVERIFY(QFile::link(victim, Downloads() + "/p.zip"));
        }

        const Download d = Fetch(url, md5);
        // The limit is lifted before the comparisons, because a failing QCOMPARE leaves the
        // function at once and would keep it for later tests.
        qunsetenv("KIV_UPDATER_DOWNLOAD_TIMEOUT_MS");
        QCOMPARE(d.codes, QList<int>{code});
        QCOMPARE(d.atOnce, atOnce);
        if (scenario == "link") {
            QCOMPARE(ReadAll(victim), QByteArray("keep me"));
            QVERIFY(QFileInfo(Downloads() + "/p.zip").isSymLink());
        } else if (scenario != "slash") {
            QCOMPARE(QFileInfo(Downloads() + "/p.zip").isFile(), fileLeft);
        }
    }

    void reusesMatchingFileAndReplacesOther() {
        const QByteArray body = "current archive";
        m_service.setReply("/static/p.zip", TestService::Reply::raw(body, "application/zip"));
        QVERIFY(WriteFile(Downloads() + "/p.zip", body));

        Download d = Fetch(m_service.baseUrl() + "/static/p.zip", Md5Hex(body));
        QVERIFY(d.atOnce);
        QCOMPARE(d.codes, QList<int>{1});
        QCOMPARE(m_service.requestCount(), 0);

        // The same name with other content fails the digest, so the file is fetched with one
        // request and replaced.
        QVERIFY(WriteFile(Downloads() + "/p.zip", "an older archive"));
        d = Fetch(m_service.baseUrl() + "/static/p.zip", Md5Hex(body));
        QVERIFY(!d.atOnce);
        QCOMPARE(d.codes, QList<int>{1});
        QCOMPARE(ReadAll(d.path), body);
        QCOMPARE(m_service.requestCount(), 1);
    }

    void progressPercent_data() {
        QTest::addColumn<qint64>("received");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<int>("percent");
        const qint64 max = std::numeric_limits<qint64>::max();
        QTest::newRow("half") << qint64(50) << qint64(100) << 50;
        QTest::newRow("cut towards zero") << qint64(2) << qint64(3) << 66;
        // 500000000000000000 * 100 is 5 * 10^19, while a signed 64-bit number ends near 9.2 *
        // 10^18, so a plain product would overflow.
        QTest::newRow("received * 100 beyond 64 bits")
            << qint64(500000000000000000) << qint64(1000000000000000000) << 50;
        QTest::newRow("largest sizes") << max << max << 100;
        // The largest value is odd, so max / 2 loses the remainder and lies just below one half:
        // 49.99... becomes 49.
        QTest::newRow("largest below largest") << max / 2 << max << 49;
        // The quotient does not fit an int, so it stops at the largest int.
        QTest::newRow("more than announced") << max << qint64(1) << std::numeric_limits<int>::max();
        // -1 means that no percentage can be given: the total is zero or unknown, or the received
        // count is negative.
        QTest::newRow("no total") << qint64(10) << qint64(0) << -1;
        QTest::newRow("unknown total") << qint64(10) << qint64(-1) << -1;
        QTest::newRow("negative received") << qint64(-1) << qint64(10) << -1;
    }

    void progressPercent() {
        QFETCH(qint64, received);
        QFETCH(qint64, total);
        QFETCH(int, percent);
        QCOMPARE(UpdateSteps::Percent(received, total), percent);
    }

    void fileDigest() {
        QVERIFY(WriteFile(m_home + "/abc.txt", "abc"));
        QCOMPARE(GetFileMd5Upper(m_home + "/abc.txt"), QStringLiteral("900150983CD24FB0D6963F7D28E17F72"));
        // A folder and a missing file give 32 letters A instead of an empty text. That looks like
        // a real digest, so Md5Matches has to refuse it as a special case.
        QCOMPARE(GetFileMd5Upper(m_home), QString(32, QLatin1Char('A')));
        QCOMPARE(GetFileMd5Upper(m_home + "/missing"), QString(32, QLatin1Char('A')));
        // The no-digest text never counts as a match, whatever the letter case of the expected text.
        QVERIFY(!DownUrlFile::Md5Matches(m_home + "/missing", QString(32, QLatin1Char('a'))));
    }

    // ---- archive extractor ----

    void extractsNestedEntries() {
        const QString zip = m_tmp.path() + "/good.zip";
        // The archive has no entry for a or a/b, so the extractor must create the folders on the
        // way. Mode 0 in the last item stands for an archive without Unix attributes.
        QVERIFY(BuildZip(zip, {ZipFolder("bin/"), ZipFile("bin/tool", "#!/bin/sh\n", 0755), ZipFile("a/b/c.txt", "c"),
                               ZipFile(".hidden", "h"), ZipItem{"plain.txt", "no unix attributes", 0}}));
        const QString out = m_tmp.path() + "/good_out";
        QCOMPARE(Extract(zip, out), 1);
        QCOMPARE(FilesBelow(out), (QStringList{".hidden", "a", "a/b", "a/b/c.txt", "bin", "bin/tool", "plain.txt"}));
        QCOMPARE(ReadAll(out + "/a/b/c.txt"), QByteArray("c"));
        QVERIFY(QFileInfo(out + "/bin/tool").isExecutable());
        QVERIFY(!QFileInfo(out + "/a/b/c.txt").isExecutable());
    }

    void refusesUnsafeEntries_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("link");
        QTest::newRow("../ entry") << "../escaped.txt" << false;
        // a/.. leads back to the target and the second .. leaves it, so looking at the start of
        // the name is not enough.
        QTest::newRow(".. inside the path") << "a/../../escaped.txt" << false;
        QTest::newRow("backslash ..") << "..\\escaped.txt" << false;
        QTest::newRow("absolute path") << "/tmp/kiv-updater-absolute.txt" << false;
        QTest::newRow("drive letter") << "C:/escaped.txt" << false;
        QTest::newRow("link entry") << "link" << true;
    }

    void refusesUnsafeEntries() {
        QFETCH(QString, entry);
        QFETCH(bool, link);
        const QString zip = m_tmp.path() + "/bad.zip";
        // A harmless entry stands in front. An extractor that checks while it writes would leave
        // first.txt behind before it meets the bad one, so the whole archive must be checked
        // first.
        QList<ZipItem> items{ZipFile("first.txt", "written first?")};
        items << (link ? ZipLink(entry, m_tmp.path().toUtf8()) : ZipFile(entry, "outside"));
        QVERIFY(BuildZip(zip, items));
        // The target lies one folder deeper than the list below looks. A ../ entry would land in
        // bad_out, and even an empty work folder would show up in the list.
        const QString out = m_tmp.path() + "/bad_out/work";
        QCOMPARE(Extract(zip, out), 0);
        QCOMPARE(FilesBelow(m_tmp.path() + "/bad_out"), QStringList());
        QVERIFY(!QFile::exists(m_tmp.path() + "/escaped.txt"));
        QVERIFY(!QFile::exists(m_tmp.path() + "/bad_out/escaped.txt"));
        QVERIFY(!QFile::exists("/tmp/kiv-updater-absolute.txt"));
    }

    // A folder already in the target that is a link (or a file or link where an entry goes) never carries
    // an entry out of it, and a refused archive creates nothing at all, neither inside nor outside.
    void refusesWayThroughLinks_data() {
        QTest::addColumn<QString>("extractor");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("inTarget"); // what lies in the target before: "link" to the outside folder
                                               // or "file" (a link to a file outside)
        for (const QString& extractor : {QStringLiteral("updater"), QStringLiteral("client")}) {
            const QByteArray x = extractor.toUtf8() + ": ";
            QTest::newRow(x + "file through a linked folder") << extractor << "link/evil.txt"
                                                              << "link";
            QTest::newRow(x + "file deeper through a linked folder") << extractor << "link/deeper/evil.txt"
                                                                     << "link";
            QTest::newRow(x + "folder through a linked folder") << extractor << "link/made/"
                                                                << "link";
            QTest::newRow(x + "file onto a link") << extractor << "victim.txt"
                                                  << "file";
            QTest::newRow(x + "file where a file is a folder on the way") << extractor << "victim.txt/x"
                                                                          << "file";
        }
    }

    void refusesWayThroughLinks() {
        QFETCH(QString, extractor);
        QFETCH(QString, entry);
        QFETCH(QString, inTarget);
        QTemporaryDir dir;
        const QString outside = dir.path() + "/outside";
        const QString target = dir.path() + "/target";
        QVERIFY(WriteFile(outside + "/victim.txt", "keep me"));
        QVERIFY(QDir().mkpath(target));
        if (inTarget == "link")
            QVERIFY(QFile::link(outside, target + "/link"));
        else
            QVERIFY(QFile::link(outside + "/victim.txt", target + "/victim.txt"));
        // Both trees are recorded before the run. The link counts as one entry in the target, so a
        // file written through it would show up in the outside list.
        const QStringList outsideBefore = FilesBelow(outside);
        const QStringList targetBefore = FilesBelow(target);

        const QString zip = dir.path() + "/links.zip";
        QList<ZipItem> items{ZipFile("first.txt", "written first?")};
        items << (entry.endsWith('/') ? ZipFolder(entry) : ZipFile(entry, "through the link"));
        QVERIFY(BuildZip(zip, items));
        QCOMPARE(ExtractWith(extractor, zip, target), 0);

        QCOMPARE(FilesBelow(outside), outsideBefore);
        QCOMPARE(ReadAll(outside + "/victim.txt"), QByteArray("keep me"));
        QCOMPARE(FilesBelow(target), targetBefore);
    }

    // Modes come from the archive only as far as "executable or not": 0755 or 0644, folders 0755, whatever
    // the archive says and whatever the umask, also over a file that was there before.
    void extractedModes_data() {
        QTest::addColumn<QString>("extractor");
        for (const QString& extractor : {QStringLiteral("updater"), QStringLiteral("client")})
            QTest::newRow(extractor.toUtf8().constData()) << extractor;
    }

    void extractedModes() {
        QFETCH(QString, extractor);
        QTemporaryDir dir;
        const QString zip = dir.path() + "/modes.zip";
        // The modes cover too wide (0777, 0666), too narrow (0600, 0700), a setuid bit and none at
        // all. An execute bit for the owner alone is enough to make the result 0755.
        QVERIFY(
            BuildZip(zip, {ZipItem{"open/", QByteArray(), S_IFDIR | 0777}, ZipFile("open/all.sh", "x", 0777),
                           ZipFile("open/rw.txt", "x", 0666), ZipFile("private.txt", "x", 0600),
                           ZipFile("owner.sh", "x", 0700), ZipFile("setuid", "x", 04755),
                           ZipItem{"plain.txt", "no unix attributes", 0}, ZipFile("again.txt", "x", 0664)}));
        const QString out = dir.path() + "/out";
        QVERIFY(WriteFile(out + "/again.txt", "older"));
        // 0x7777 sets Qt's read, write and execute flags for owner, user, group and others. The
        // old file is thus executable, and the archive's 0664 must bring it to 0644, so opening it
        // for writing without setting the mode is not enough.
        QVERIFY(QFile::setPermissions(out + "/again.txt", QFileDevice::Permissions(0x7777)));
        // With the mask at 0 nothing trims the modes, so one taken over raw, such as 0666, would
        // show. The mask belongs to the whole process and is put back before the first comparison
        // that could leave the function.
        const mode_t oldMask = ::umask(0);
        const int result = ExtractWith(extractor, zip, out);
        ::umask(oldMask);
        QCOMPARE(result, 1);
        QCOMPARE(ModeOf(out + "/open"), 0755u);
        QCOMPARE(ModeOf(out + "/open/all.sh"), 0755u);
        QCOMPARE(ModeOf(out + "/open/rw.txt"), 0644u);
        QCOMPARE(ModeOf(out + "/private.txt"), 0644u);
        QCOMPARE(ModeOf(out + "/owner.sh"), 0755u);
        QCOMPARE(ModeOf(out + "/setuid"), 0755u);
        QCOMPARE(ModeOf(out + "/plain.txt"), 0644u);
        QCOMPARE(ModeOf(out + "/again.txt"), 0644u);
        QCOMPARE(ReadAll(out + "/again.txt"), QByteArray("x"));
    }

    void refusesDamagedArchive() {
        QVERIFY(WriteFile(m_tmp.path() + "/junk.zip", "PK not really a zip"));
        QCOMPARE(Extract(m_tmp.path() + "/junk.zip", m_tmp.path() + "/junk_out"), 0);
    }

    // ---- process count ----

    // The caller's own process counts; a name in other letter case or with a folder part does not match.
    void processCount_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("count");
        // The name is read from the running program, so the test survives a rename of its binary.
        // The count of 1 holds while no second copy of this test is running.
        const QString own = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        QTest::newRow("own name") << own << 1;
        QTest::newRow("own Windows name") << own + ".exe" << 1;
        QTest::newRow("other letter case") << own.toUpper() << 0;
        QTest::newRow("longer name") << own + "x" << 0;
        QTest::newRow("empty") << QString() << 0;
    }

    void processCount() {
        QFETCH(QString, name);
        QFETCH(int, count);
        QCOMPARE(GetProcessCount(name.toStdString()), count);
        QCOMPARE(ZB_ProcessCout(name.toStdString()).Count(), count);
    }

    // ---- hand-over ----

    void splitString_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("fields");
        // Empty fields are kept, so the position of a field in the text stays fixed.
        QTest::newRow("empty middle field") << "a##b" << QStringList{"a", "", "b"};
        QTest::newRow("trailing delimiter") << "a#" << QStringList{"a", ""};
        QTest::newRow("empty text") << "" << QStringList{""};
        QTest::newRow("eight fields") << "YES#p#u#m#q#v#n#v" << QStringList{"YES", "p", "u", "m", "q", "v", "n", "v"};
    }

    void splitString() {
        QFETCH(QString, text);
        QFETCH(QStringList, fields);
        std::vector<std::string> out;
        SplitString(text.toStdString(), "#", out);
        QStringList got;
        for (const std::string& s : out)
            got << QString::fromStdString(s);
        QCOMPARE(got, fields);
    }

    void nameCodes_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("v") << "v" << "KIV";
        QTest::newRow("s") << "s" << "KIV";
        QTest::newRow("own name") << "KIV" << "KIV";
        QTest::newRow("own Windows name") << "KIV.exe" << "KIV";
        // The codes depend on letter case, and a text that is no known code or name gives an empty
        // file name.
        QTest::newRow("V upper case") << "V" << "";
        QTest::newRow("other program") << "bash" << "";
        // A name with a folder part is refused whole; it is not cut down to its last part, which
        // would give KIV.
        QTest::newRow("parent folder") << "../KIV" << "";
        QTest::newRow("backslash") << "..\\KIV.exe" << "";
    }

    void nameCodes() {
        QFETCH(QString, code);
        QFETCH(QString, fileName);
        QCOMPARE(ClientFileNameFromCode(code), fileName);
    }
};

// QTEST_MAIN creates the QApplication the widget tests need and runs the slots. The .moc include
// after it is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestUpdaterUnits)
#include "tst_updater_units.moc"
