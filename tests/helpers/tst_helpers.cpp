/*
 * Calls the helper functions for text, version records, folders, processes, opening and widgets
 * with fixed inputs and compares exact results, many of them from data tables. The program has two
 * roles: main normally runs the cases through Qt Test, but with --kill-others it becomes the
 * process that ends its namesakes, and killOthersSparesTheCaller starts a copy of this program in
 * that role. The cases share one temporary folder, which initTestCase checks and also sets as
 * HOME, so files are told apart by name and a case with several rows must cope with what the row
 * before left.
 */
#include "FileHelpers.h"
#include "Launcher.h"
#include "ProcessCounter.h"
#include "ProcessTable.h"
#include "ShellHelpers.h"
#include "UiHelpers.h"
#include "VersionInfo.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QUrl>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Takes the place of the real launcher while a case runs: requests are written down and reported
// as done, so nothing opens on the desktop and the case can inspect what was asked for.
class RecordingLauncher : public Launcher {
public:
    QList<QUrl> urls;
    QList<QStringList> programs;
    bool OpenUrl(const QUrl& url) override {
        urls.append(url);
        return true;
    }
    // The program goes in front of its arguments, so one entry is a whole command line. The third
    // argument is dropped and cannot be checked from here.
    bool StartDetached(const QString& program, const QStringList& arguments, const QString&) override {
        programs.append(QStringList{program} + arguments);
        return true;
    }
};

// True when the file opened and took the full length; a failed write gives -1 and so counts as
// failure. Truncate replaces earlier content, which lets cases write the same file again.
bool writeFile(const QString& path, const QByteArray& data) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size();
}

// An unreadable file and an empty one both give an empty array, so callers compare with content
// that is not empty; a missing file then fails the comparison.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Starts a copy of /bin/sleep under the given name; the process is owned by the caller.
QProcess* startNamed(const QString& dir, const QString& name, QObject* parent) {
    // A second call with the same folder and name starts the file already there, because
    // QFile::copy does not overwrite. Whatever else lies under that name would be started in its
    // place.
    const QString exe = QDir(dir).filePath(name);
    if (!QFile::exists(exe) && !QFile::copy(QStringLiteral("/bin/sleep"), exe))
        return nullptr;
    // The parent owns the object even when the start fails. Destroying a QProcess kills a program
    // still running, so a case that stops early leaves no sleeper behind for good.
    auto* p = new QProcess(parent);
    p->start(exe, {QStringLiteral("60")});
    if (!p->waitForStarted(StateWaitMs()))
        return nullptr;
    return p;
}

// Paints three upright bands, red, green and blue, so a test can tell which part of the picture is
// shown. At width 300 red covers columns 0 to 99, green 100 to 199 and blue 200 to 299. The format
// is passed on its own, so the suffix need not match it; a failed save gives an empty path.
QString savePicture(const QString& path, int w, int h, const char* format = "PNG") {
    QImage image(w, h, QImage::Format_ARGB32);
    for (int x = 0; x < w; ++x) {
        const QColor c = x < w / 3 ? Qt::red : (x < 2 * w / 3 ? Qt::green : Qt::blue);
        for (int y = 0; y < h; ++y)
            image.setPixelColor(x, y, c);
    }
    return image.save(path, format) ? path : QString();
}

} // namespace

class TestHelpers : public QObject {
    Q_OBJECT

    QTemporaryDir m_tmp;

private slots:
    // Qt Test runs this before the other cases and skips them if it fails. Processes started later
    // inherit the changed HOME.
    void initTestCase() {
        QVERIFY(m_tmp.isValid());
        qputenv("HOME", QFile::encodeName(m_tmp.path()));
    }

    // ---- text helpers ----

    void elide_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("result");
        // A wide character takes two columns, and the dots are not counted in the width. The text
        // measures 2+2+1+1+1 = 7, so width 5 keeps 中文a and the result is wider than asked.
        QTest::newRow("CJK counts two") << QStringLiteral("中文abc") << 5 << QStringLiteral("中文a...");
        QTest::newRow("fits exactly") << QStringLiteral("中文abc") << 7 << QStringLiteral("中文abc");
        QTest::newRow("one short") << QStringLiteral("中文abc") << 6 << QStringLiteral("中文ab...");
        // The second character would bring the measure to 4, so it goes whole and one column stays
        // unused.
        QTest::newRow("CJK not split") << QStringLiteral("中文") << 3 << QStringLiteral("中...");
        QTest::newRow("width 0") << QStringLiteral("abc") << 0 << QStringLiteral("...");
        // Below zero even the dots are left out, while width 0 still gives them.
        QTest::newRow("negative width") << QStringLiteral("abc") << -1 << QString();
        QTest::newRow("empty fits") << QString() << 0 << QString();
        QTest::newRow("full-width punctuation counts one")
            << QStringLiteral("，，，") << 3 << QStringLiteral("，，，");
        // Together the two must measure more than 2. If both counted as one, the text would fit
        // and come back without dots.
        QTest::newRow("edge of range U+9FA5")
            << QStringLiteral("\u9FA5\u9FA6") << 2 << QStringLiteral("\u9FA5...");
        // Half a pair is not valid text. The pair takes two columns, so after the a it would reach
        // 3 and is dropped as a unit.
        QTest::newRow("surrogate pair kept whole")
            << QStringLiteral("a\U0001F600b") << 2 << QStringLiteral("a...");
        // A name of a million characters from the service: cut as a short one is, without measuring every
        // prefix of it (that took hours).
        const int million = 1000000;
        QTest::newRow("million letters cut") << QString(million, QChar(u'a')) << 22
                                             << QString(22, QChar(u'a')) + QStringLiteral("...");
        // 22 columns hold 11 characters of two columns each.
        QTest::newRow("million CJK cut") << QString(million, QChar(0x4E2D)) << 22
                                         << QString(11, QChar(0x4E2D)) + QStringLiteral("...");
        QTest::newRow("million fits exactly") << QString(million, QChar(u'a')) << million
                                              << QString(million, QChar(u'a'));
        // One column too few costs one letter, yet the result is longer than the input: 999999
        // letters and three dots.
        QTest::newRow("million one over") << QString(million, QChar(u'a')) << million - 1
                                          << QString(million - 1, QChar(u'a')) + QStringLiteral("...");
        // Width 5 holds two pairs, 4 columns, as a third would need 6. A cut that counted code
        // units could end inside a pair.
        QTest::newRow("million pairs cut between pairs")
            << QStringLiteral("\U0001F600").repeated(million / 2) << 5
            << QStringLiteral("\U0001F600\U0001F600...");
    }
    void elide() {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QString, result);
        QCOMPARE(ElideByWidth(text, width), result);
    }

    // The width here is in full-width characters, two columns each: 1 keeps one CJK character, 4
    // holds all four, and 2 keeps the four letters abcd.
    void elideToWidthCountsFullWidth() {
        QCOMPARE(ElideToWidth(QStringLiteral("中文测试"), 1), QStringLiteral("中..."));
        QCOMPARE(ElideToWidth(QStringLiteral("中文测试"), 4), QStringLiteral("中文测试"));
        QCOMPARE(ElideToWidth(QStringLiteral("abcdef"), 2), QStringLiteral("abcd..."));
    }

    // A unit takes over only above 1024 of the one before it: 1024 is still bytes, and 1025 is
    // 1025/1024 = 1.001, shown as 1.0KB. G is the last unit, so 5 TB gives 5 * 1024 = 5120.0G. A
    // negative size is shown in bytes.
    void byteSize_data() {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << qint64(0) << "0B";
        QTest::newRow("-5") << qint64(-5) << "-5B";
        QTest::newRow("1024") << qint64(1024) << "1024B";
        QTest::newRow("1025") << qint64(1025) << "1.0KB";
        QTest::newRow("1536") << qint64(1536) << "1.5KB";
        QTest::newRow("1048576") << qint64(1048576) << "1024.0KB";
        QTest::newRow("1048577") << qint64(1048577) << "1.0M";
        QTest::newRow("1073741824") << qint64(1073741824) << "1024.0M";
        QTest::newRow("1073741825") << qint64(1073741825) << "1.0G";
        QTest::newRow("5 TB") << qint64(5) * 1024 * 1073741824 << "5120.0G";
    }
    void byteSize() {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(FormatByteSize(bytes), text);
    }

    void percentEncode_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("encoded");
        // Encoding works on the UTF-8 bytes: 中 is the three bytes E4 B8 AD. A blank becomes %20
        // and not the plus sign of form encoding, and the slash is encoded too.
        QTest::newRow("blank slash CJK") << QStringLiteral("a b/中") << "a%20b%2F%E4%B8%AD";
        QTest::newRow("unreserved kept") << QStringLiteral("AZaz09-._~") << "AZaz09-._~";
        QTest::newRow("form specials") << QStringLiteral("p&w=1+2%") << "p%26w%3D1%2B2%25";
        QTest::newRow("quote and hash") << QStringLiteral("\"#?") << "%22%23%3F";
        QTest::newRow("empty") << QString() << "";
        QTest::newRow("emoji") << QStringLiteral("\U0001F600") << "%F0%9F%98%80";
    }
    void percentEncode() {
        QFETCH(QString, text);
        QFETCH(QString, encoded);
        QCOMPARE(PercentEncode(text), encoded);
        // Decoding with Qt must give the text back, which guards the table itself against a wrong
        // expected value.
        QCOMPARE(QUrl::fromPercentEncoding(encoded.toLatin1()), text);
    }

    // The middle four digits are hidden only if the whole text is a number of 11 digits with an
    // accepted start. Other texts come back unchanged, as the rows with a wrong start, a wrong
    // length or blanks show.
    void mobileMask_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("masked");
        QTest::newRow("138") << "13812345678"
                             << "138****5678";
        QTest::newRow("159") << "15912345678"
                             << "159****5678";
        QTest::newRow("170") << "17012345678"
                             << "170****5678";
        QTest::newRow("not starting with 1") << "23812345678"
                                             << "23812345678";
        QTest::newRow("second digit 2") << "12812345678"
                                        << "12812345678";
        QTest::newRow("second digit 4") << "14812345678"
                                        << "14812345678";
        QTest::newRow("10 digits") << "1381234567"
                                   << "1381234567";
        QTest::newRow("12 digits") << "138123456789"
                                   << "138123456789";
        QTest::newRow("blanks") << "138 1234 5678"
                                << "138 1234 5678";
        // In a regular expression $ also matches just before a final newline, so a pattern ending
        // in it would mask this text. The row holds the match to the true end.
        QTest::newRow("trailing newline") << "13812345678\n"
                                          << "13812345678\n";
        QTest::newRow("empty") << ""
                               << "";
    }
    void mobileMask() {
        QFETCH(QString, text);
        QFETCH(QString, masked);
        QCOMPARE(MaskMobileNumber(text), masked);
    }

    void localTextHelpers() {
        // CJK characters count two bytes each here, 2+2+1+1 = 6. In UTF-8 the same text would take
        // 8.
        QCOMPARE(Local8BitLength(QStringLiteral("中文ab")), 6);
        QCOMPARE(Local8BitLength(QString()), 0);
        // Both quotes turn into the same opening mark, not a pair. The ends are trimmed, and the
        // newline with the blank after it leaves one blank.
        QCOMPARE(ReplaceAsciiQuotes(QStringLiteral("  say \"hi\"\n now ")), QStringLiteral("say “hi“ now"));
        QCOMPARE(Local8BitToUtf8(QStringLiteral("abc")), QStringLiteral("abc"));
    }

    // The bound itself is excluded: 268 and 0 give 0 to 267. Equal values give that value. With
    // the bound below the base the distance counts upwards from the base: -3 and 2 are 5 apart,
    // which gives 2 to 6.
    void randomInRange_data() {
        QTest::addColumn<int>("bound");
        QTest::addColumn<int>("base");
        QTest::addColumn<qint64>("low");
        QTest::addColumn<qint64>("high");
        QTest::newRow("equal zero") << 0 << 0 << qint64(0) << qint64(0);
        QTest::newRow("equal five") << 5 << 5 << qint64(5) << qint64(5);
        QTest::newRow("index below 268") << 268 << 0 << qint64(0) << qint64(267);
        QTest::newRow("one entry") << 1 << 0 << qint64(0) << qint64(0);
        QTest::newRow("bound below base") << -3 << 2 << qint64(2) << qint64(6);
        // Every int lies in this range, so the row checks just that the call copes with a span too
        // large for an int.
        QTest::newRow("extremes") << INT_MAX << INT_MIN << qint64(INT_MIN) << qint64(INT_MAX);
    }
    void randomInRange() {
        QFETCH(int, bound);
        QFETCH(int, base);
        QFETCH(qint64, low);
        QFETCH(qint64, high);
        // Repeated draws make a value outside the range likely to show; how evenly the values
        // spread is not checked.
        for (int i = 0; i < 50; ++i) {
            const int v = RandomInRange(bound, base);
            QVERIFY2(v >= low && v <= high, qPrintable(QString::number(v)));
        }
    }

    // ---- version record ----

    void versionNumber() {
        VersionNumber v;
        v.Set(3, 3, 3, 0, 0, 0);
        // Each part stands for one decimal digit, the first being worth 100000, so 3, 3, 3, 0, 0,
        // 0 packs to 333000 and unpacks to the same parts.
        QCOMPARE(v.Packed(), 333000);
        VersionNumber w;
        w.SetPacked(333000);
        QCOMPARE(
            QList<int>({w.Major(), w.Minor(), w.Build(), w.Revision(), w.MajorRevision(), w.MinorRevision()}),
            QList<int>({3, 3, 3, 0, 0, 0}));
        // A part above 9 runs into the digit before it: 12 * 10000 = 120000, the same number that
        // 1, 2, 0, 0, 0, 0 gives. Such a version cannot be told apart once packed.
        v.Set(0, 12, 0, 0, 0, 0);
        QCOMPARE(v.Packed(), 120000);
        v.Set(1, 2, 3, 4, 5, 6);
        QCOMPARE(v.Packed(), 123456);
    }

    // Overlong texts are cut without an error: 150 characters to 99, 250 to 199, and the 41 of the
    // last field to 39. The strlen calls also rely on the cut text still ending in a null
    // character.
    void versionFileEntriesAreCut() {
        VersionInfo info;
        info.Files().emplace_back(std::string(150, 'p'), std::string(250, 'u'),
                                  std::string("0123456789ABCDEF0123456789ABCDEF-and-more"));
        info.Files().emplace_back("patch/a.zip", "http://127.0.0.1/a.zip", "ABC");
        info.InstallArgs().push_back("a");
        info.InstallArgs().push_back("b");
        const VersionFileEntry& e = info.Files().front();
        QCOMPARE(std::strlen(e.fileRelativePath), size_t(99));
        QCOMPARE(std::strlen(e.url), size_t(199));
        QCOMPARE(std::string(e.MD5), std::string("0123456789ABCDEF0123456789ABCDEF-and-mo"));
        QCOMPARE(std::string(info.Files().back().fileRelativePath), std::string("patch/a.zip"));
        QCOMPARE(info.InstallArgs().front(), std::string("a"));
        QCOMPARE(info.Version().Packed(), 0);
        QVERIFY(info.PubTime().empty() && info.InstallFile().empty());
    }

    // ---- folders ----

    void deleteDirectory() {
        const QString root = m_tmp.filePath("del");
        // A missing folder counts as failure whether or not it is to be kept, and the call must
        // not create it.
        QVERIFY(!DeleteDirectory(root, false));
        QVERIFY(!DeleteDirectory(root, true));
        QVERIFY(!QFileInfo::exists(root));

        // The lambda has to return void, because a failing QVERIFY returns without a value. That
        // return leaves just the lambda; the failure is recorded and the case goes on. It can run
        // over an existing tree, since mkpath accepts folders already there.
        auto build = [&](bool hidden) {
            QVERIFY(QDir().mkpath(root + "/sub/deeper"));
            QVERIFY(writeFile(root + "/a.txt", "a"));
            QVERIFY(writeFile(root + "/sub/b.txt", "b"));
            QVERIFY(writeFile(root + "/sub/deeper/c.txt", "c"));
            if (hidden)
                QVERIFY(writeFile(root + "/.hidden", "h"));
        };
        build(true);
        // Emptying a folder to keep succeeds although the hidden file stays behind. Removing the
        // folder, further down, fails for the same file.
        QVERIFY(DeleteDirectory(root, true));
        QCOMPARE(QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{".hidden"});
        build(true);
        QVERIFY(!DeleteDirectory(root, false)); // the hidden file keeps the folder
        QVERIFY(QFile::exists(root + "/.hidden"));
        QVERIFY(!QFile::exists(root + "/sub"));
        // The hidden file has to go first: build(false) does not clear it, and it would keep the
        // next removal from succeeding.
        QVERIFY(QFile::remove(root + "/.hidden"));
        build(false);
        QString windowsStyle = root;
        // On Linux a backslash is an ordinary character in a name, so the helper must turn it into
        // a slash to find the folder at all.
        windowsStyle.replace('/', '\\');
        QVERIFY(DeleteDirectory(windowsStyle, false));
        QVERIFY(!QFileInfo::exists(root));
    }

    void deleteDirectoryLeavesLinkedFoldersAlone() {
        const QString outside = m_tmp.filePath("outside");
        QVERIFY(QDir().mkpath(outside));
        QVERIFY(writeFile(outside + "/keep.txt", "keep"));
        const QString root = m_tmp.filePath("withlink");
        QVERIFY(QDir().mkpath(root));
        QVERIFY(QFile::link(outside, root + "/link"));
        // Success needs the link itself removed, as it would keep the folder from being empty.
        // Walking through it would delete keep.txt outside the tree.
        QVERIFY(DeleteDirectory(root, false));
        QVERIFY(!QFileInfo::exists(root));
        QCOMPARE(readFile(outside + "/keep.txt"), QByteArray("keep"));
    }

    // The folder named is itself a link: only the link goes, and a folder to keep is not emptied through it.
    void deleteDirectoryNamingALink_data() {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<bool>("keepFolder");
        QTest::addColumn<bool>("result");
        QTest::addColumn<bool>("linkRemains");
        QTest::newRow("remove") << QString() << false << true << false;
        // With a final slash the system resolves the link and shows the folder behind it, so the
        // link would go unnoticed unless the slash is taken into account.
        QTest::newRow("remove, final slash") << QStringLiteral("/") << false << true << false;
        QTest::newRow("keep") << QString() << true << false << true;
        QTest::newRow("keep, final slash") << QStringLiteral("/") << true << false << true;
    }
    void deleteDirectoryNamingALink() {
        QFETCH(QString, suffix);
        QFETCH(bool, keepFolder);
        QFETCH(bool, result);
        QFETCH(bool, linkRemains);
        const QString outside = m_tmp.filePath("target");
        QVERIFY(QDir().mkpath(outside + "/sub"));
        QVERIFY(writeFile(outside + "/keep.txt", "keep"));
        QVERIFY(writeFile(outside + "/sub/deep.txt", "deep"));
        const QString link = m_tmp.filePath("named");
        // The rows that keep the link leave it for the next row, and QFile::link fails on a name
        // in use. The result is ignored because there is no link on the first row.
        QFile::remove(link);
        QVERIFY(QFile::link(outside, link));
        QCOMPARE(DeleteDirectory(link + suffix, keepFolder), result);
        QCOMPARE(QFileInfo(link).isSymLink(), linkRemains);
        QCOMPARE(readFile(outside + "/keep.txt"), QByteArray("keep"));
        QCOMPARE(readFile(outside + "/sub/deep.txt"), QByteArray("deep"));
    }

    void copyDirectory() {
        const QString src = m_tmp.filePath("src");
        const QString dst = m_tmp.filePath("dst");
        QVERIFY(QDir().mkpath(src + "/sub"));
        QVERIFY(writeFile(src + "/a.txt", "new-a"));
        QVERIFY(writeFile(src + "/sub/b.txt", "new-b"));
        QVERIFY(CopyDirectory(src, dst, false));
        QCOMPARE(readFile(dst + "/a.txt"), QByteArray("new-a"));
        QCOMPARE(readFile(dst + "/sub/b.txt"), QByteArray("new-b"));

        // Different content under the same name shows which version is left: it must survive the
        // refused copy and be replaced when overwriting is allowed.
        QVERIFY(writeFile(dst + "/a.txt", "old-a"));
        QVERIFY(!CopyDirectory(src, dst, false)); // an existing file stops the copy
        QCOMPARE(readFile(dst + "/a.txt"), QByteArray("old-a"));
        QVERIFY(CopyDirectory(src, dst, true));
        QCOMPARE(readFile(dst + "/a.txt"), QByteArray("new-a"));

        QVERIFY(
            !CopyDirectory(src, m_tmp.filePath("no/such/parent"), false)); // one level is created, not more
    }

    void copyDirectoryWithLoopEnds() {
        const QString src = m_tmp.filePath("loop");
        QVERIFY(QDir().mkpath(src));
        QVERIFY(writeFile(src + "/f.txt", "f"));
        // The link points at the folder that holds it, so following it would find the same content
        // again at each level. The copy must carry it over as a link.
        QVERIFY(QFile::link(src, src + "/up"));
        const QString dst = m_tmp.filePath("loopcopy");
        QVERIFY(CopyDirectory(src, dst, false));
        QVERIFY(QFileInfo(dst + "/up").isSymLink());
        QCOMPARE(readFile(dst + "/f.txt"), QByteArray("f"));
    }

    // ---- processes ----

    void countAndKillByName() {
        QTemporaryDir dir;
        QProcess* a = startNamed(dir.path(), QStringLiteral("KIV_TstHelpA"), this);
        QProcess* b = startNamed(dir.path(), QStringLiteral("KIV_TstHelpA"), this);
        QVERIFY(a && b);
        // Retried until both sleepers show up in the process list under the copied name. The
        // checks after it can then compare once. The .exe ending may be given or left out, but
        // part of a name does not match.
        QTRY_COMPARE(ProcessCounter("KIV_TstHelpA.exe").Count(), 2);
        QCOMPARE(ProcessCounter("KIV_TstHelpA").Count(), 2);
        QCOMPARE(ProcessCounter("kiv_tsthelpa.exe").Count(), 0); // the count minds letter case
        QCOMPARE(ProcessCounter("KIV_TstHelp").Count(), 0);
        QCOMPARE(ProcessCounter("").Count(), 0);

        QVERIFY(KillOtherProcesses(QStringLiteral("kiv_tsthelpa.exe"))); // ending ignores it
        // Waiting also reaps the ended child, which until then keeps its entry in the process
        // table, so both waits come before the count of 0.
        QVERIFY(a->waitForFinished(StateWaitMs()));
        QVERIFY(b->waitForFinished(StateWaitMs()));
        QTRY_COMPARE(ProcessCounter("KIV_TstHelpA.exe").Count(), 0);
        QVERIFY(!KillOtherProcesses(QStringLiteral("KIV_TstHelpA.exe")));
    }

    void killOthersSparesTheCaller() {
        // The caller is a copy of this test program under the same name as two sleeping processes. It starts
        // first, so it comes before them in the process list, and ends them once all three run.
        QTemporaryDir callerDir, otherDir;
        // The caller and the sleepers need one name but different programs, hence two folders. In
        // a shared one startNamed would find the caller's copy and start that instead of sleep.
        const QString name = QStringLiteral("KIV_TstSelf");
        const QString caller = QDir(callerDir.path()).filePath(name);
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), caller));
        QProcess self;
        self.start(caller,
                   {QStringLiteral("--kill-others"), QStringLiteral("KIV_TstSelf.exe"), QStringLiteral("3")});
        QVERIFY(self.waitForStarted(StateWaitMs()));
        QProcess* a = startNamed(otherDir.path(), name, this);
        QProcess* b = startNamed(otherDir.path(), name, this);
        QVERIFY(a && b);
        // Confirms the order the case depends on. Process ids usually rise, but once they wrap
        // round a later process can get a lower one, and the case then fails here.
        QVERIFY(self.processId() < a->processId() && self.processId() < b->processId());
        QVERIFY(self.waitForFinished(StateWaitMs()));
        QCOMPARE(self.exitStatus(), QProcess::NormalExit);
        // The line is printed after the others were ended, so together with the normal exit it
        // shows that the caller did not end itself.
        QCOMPARE(self.readAllStandardOutput().trimmed(), QByteArray("ended=1 alive"));
        QVERIFY(a->waitForFinished(StateWaitMs()));
        QVERIFY(b->waitForFinished(StateWaitMs()));

        // Alone, the caller finds nothing to end.
        self.start(caller,
                   {QStringLiteral("--kill-others"), QStringLiteral("KIV_TstSelf.exe"), QStringLiteral("1")});
        QVERIFY(self.waitForFinished(StateWaitMs()));
        QCOMPARE(self.readAllStandardOutput().trimmed(), QByteArray("ended=0 alive"));
    }

    // ---- opening things ----

    void openingGoesThroughTheLauncher() {
        RecordingLauncher rec;
        // Later open requests reach rec, a local object, so it has to be taken out again before it
        // goes out of scope; the last check confirms that Current no longer returns it.
        Launcher::Install(&rec);
        QVERIFY(OpenUrlString(QStringLiteral("http://127.0.0.1:8080/a b?x=中")));
        QVERIFY(OpenLocalFile(QStringLiteral("/tmp/some folder/模型.skp")));
        QVERIFY(OpenLocalFile(QStringLiteral("/tmp\\back\\slash.txt")));
        QVERIFY(!OpenLocalFile(QString()));
        RevealInExplorer(QStringLiteral("/tmp//a/b.txt"));
        Launcher::Install(nullptr);
        // Five calls give four entries: the empty path is refused before it reaches the launcher.
        QCOMPARE(rec.urls.size(), 4);
        QCOMPARE(rec.urls[0].host(), QStringLiteral("127.0.0.1"));
        QCOMPARE(rec.urls[0].path(), QStringLiteral("/a b"));
        QCOMPARE(rec.urls[1], QUrl::fromLocalFile(QStringLiteral("/tmp/some folder/模型.skp")));
        QCOMPARE(rec.urls[2].toLocalFile(), QStringLiteral("/tmp/back/slash.txt"));
        // Revealing a file opens the folder that holds it, with the doubled slash cleaned up. It
        // goes through OpenUrl, which is why no program was recorded.
        QCOMPARE(rec.urls[3], QUrl::fromLocalFile(QStringLiteral("/tmp/a")));
        QVERIFY(rec.programs.isEmpty());
        QVERIFY(Launcher::Current() != &rec);
    }

    // ---- widget helpers ----

    void backgroundColor() {
        QWidget w;
        // The last argument picks the palette role: 0 is Window here and 2 is Dark below. An
        // unknown number such as 5 still succeeds and turns on the fill, but leaves the default
        // palette.
        QVERIFY(SetBackgroundColor(&w, 10, 20, 30, 0));
        QVERIFY(w.autoFillBackground());
        // Qt keeps separate colours for the active, inactive and disabled states; one left out
        // would change the background when the window loses focus.
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            QCOMPARE(w.palette().color(group, QPalette::Window), QColor(10, 20, 30));
        QVERIFY(SetBackgroundColorAlpha(&w, 1, 2, 3, 40, 2));
        QCOMPARE(w.palette().color(QPalette::Dark), QColor(1, 2, 3, 40));
        QCOMPARE(w.palette().color(QPalette::Window), QPalette().color(QPalette::Window)); // a fresh palette

        QWidget other;
        QVERIFY(SetBackgroundColor(&other, 10, 20, 30, 5));
        QVERIFY(other.autoFillBackground());
        QCOMPARE(other.palette(), QPalette());
        QVERIFY(!SetBackgroundColor(nullptr, 1, 2, 3, 0));
    }

    void backgroundImage() {
        const QString png = savePicture(m_tmp.filePath("bg.png"), 30, 20);
        QWidget w;
        // A picture that cannot be loaded must fail before the widget is touched, so the fill is
        // still off afterwards.
        QVERIFY(!SetBackgroundImage(&w, m_tmp.filePath("missing.png"), 0, true));
        QVERIFY(!w.autoFillBackground());
        // Role 1 is Base, and the final true makes the widget take the picture's size.
        QVERIFY(SetBackgroundImage(&w, png, 1, true));
        QVERIFY(w.autoFillBackground());
        QCOMPARE(w.size(), QSize(30, 20));
        QVERIFY(!w.palette().brush(QPalette::Base).texture().isNull());
        // An empty path is not a failure, unlike a missing file: it makes the background fully
        // transparent.
        QVERIFY(SetBackgroundImage(&w, QString(), 0, false));
        QCOMPARE(w.palette().color(QPalette::Window).alpha(), 0);
    }

    void labelPicture_data() {
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<QSize>("shown");
        QTest::newRow("smaller kept") << 50 << 40 << QSize(50, 40);
        // In a box of 100 by 100 the width 100 would need a height of 33.3; 99 by 33 keeps the
        // ratio of 3 to 1 in whole pixels. A picture smaller than the box is not enlarged.
        QTest::newRow("wide shrunk") << 300 << 100 << QSize(99, 33);
        QTest::newRow("tall shrunk") << 100 << 400 << QSize(25, 100);
    }
    void labelPicture() {
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(QSize, shown);
        // Saved as PNG under a misleading suffix: the format comes from the content.
        const QString path = savePicture(m_tmp.filePath(QStringLiteral("pic_%1x%2.jpg").arg(w).arg(h)), w, h);
        QLabel label;
        QVERIFY(SetLabelPicture(&label, 100, 100, path, true));
        QCOMPARE(label.pixmap().size(), shown);
        // Equal minimum and maximum sizes pin the label to the picture, so a layout can neither
        // stretch nor squeeze it.
        QCOMPARE(label.minimumSize(), shown);
        QCOMPARE(label.maximumSize(), shown);
    }

    void labelPictureFailures() {
        QLabel label;
        const QString png = savePicture(m_tmp.filePath("ok.png"), 10, 10);
        QVERIFY(writeFile(m_tmp.filePath("bad.png"), "not a picture"));
        QVERIFY(!SetLabelPicture(&label, 100, 100, QString(), false));
        QVERIFY(!SetLabelPicture(nullptr, 100, 100, png, false));
        QVERIFY(!SetLabelPicture(&label, 100, 100, m_tmp.filePath("none.png"), false));
        QVERIFY(!SetLabelPicture(&label, 100, 100, m_tmp.filePath("bad.png"), false));
        QVERIFY(!SetLabelPictureCropped(&label, 100, 100, m_tmp.filePath("bad.png"), true));
        // None of the failed calls may leave a picture behind, not even a partly read one.
        QVERIFY(label.pixmap().isNull());
        QVERIFY(SetLabelPicture(&label, 0, 0, png, false)); // a zero box shows nothing, but does not fail
    }

    void labelPictureCropped() {
        const QString path = savePicture(m_tmp.filePath("wide.png"), 300, 100);
        QLabel label;
        QVERIFY(SetLabelPictureCropped(&label, 50, 50, path, false));
        QImage shown = label.pixmap().toImage();
        QCOMPARE(shown.size(), QSize(50, 50));
        QCOMPARE(shown.pixelColor(25, 25), QColor(Qt::green)); // the middle third of the picture
        // The square cut from the middle is columns 100 to 199 of the source, all green. A picture
        // squeezed into the box without cropping would show red at this corner.
        QCOMPARE(shown.pixelColor(0, 0), QColor(Qt::green));

        QVERIFY(SetLabelPictureCropped(&label, 50, 50, path, true));
        shown = label.pixmap().toImage();
        // With rounded corners the result measures 48 by 48 and not the 50 asked for, so callers
        // cannot count on the box size in this mode.
        QCOMPARE(shown.size(), QSize(48, 48));
        QCOMPARE(shown.pixelColor(0, 0).alpha(), 0); // corner cut by the mask picture
        QCOMPARE(shown.pixelColor(24, 24), QColor(Qt::green));
    }

    void roundedMask() {
        QWidget w;
        w.resize(100, 80);
        SetRoundedMask(&w, 20);
        const QRegion mask = w.mask();
        QVERIFY(!mask.contains(QPoint(0, 0)));
        QVERIFY(!mask.contains(QPoint(99, 79)));
        QVERIFY(mask.contains(QPoint(50, 40)));
        // The middle of the top edge stays visible, so just the corners are cut and not the whole
        // border.
        QVERIFY(mask.contains(QPoint(50, 0)));
        SetEllipseMask(&w, 0, 0, 100, 80);
        // The ellipse has its centre at (50, 40) and radii 50 and 40. For (5, 5) the sum is 0.81 +
        // 0.77 = 1.58, above 1 and so outside.
        QVERIFY(!w.mask().contains(QPoint(5, 5)));
        QVERIFY(w.mask().contains(QPoint(50, 40)));
    }

    void layoutsAndWindows() {
        QWidget w;
        auto* grid = new QGridLayout(&w);
        grid->setSpacing(7);
        grid->setContentsMargins(3, 3, 3, 3);
        QVERIFY(ZeroGridLayoutSpacing(grid));
        QCOMPARE(grid->horizontalSpacing(), 0);
        QCOMPARE(grid->verticalSpacing(), 0);
        QCOMPARE(grid->contentsMargins(), QMargins());
        QHBoxLayout box;
        box.setSpacing(5);
        box.setContentsMargins(4, 4, 4, 4);
        QVERIFY(ZeroLayoutSpacing(&box));
        QCOMPARE(box.spacing(), 0);
        QCOMPARE(box.contentsMargins(), QMargins());

        QWidget window;
        QVERIFY(SetTopMost(&window, true));
        // Qt hides a widget when its window flags change, so the helper has to show it again after
        // setting the flag.
        QVERIFY(window.isVisible());
        QVERIFY(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(SetTopMost(&window, false));
        QVERIFY(!window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        // Raising alone does not restore a minimized window, so the helper must clear that state
        // too.
        window.showMinimized();
        QVERIFY(BringToFront(&window, true));
        QVERIFY(window.isVisible());
        QVERIFY(!window.isMinimized());
    }

    void desaturate() {
        QPixmap p(4, 4);
        p.fill(QColor(255, 0, 0));
        QVERIFY(DesaturatePixmap(p));
        const QColor c = p.toImage().pixelColor(1, 1);
        // A trace of colour is kept on purpose of the check: saturation falls from 255 to 10, not
        // to 0.
        QCOMPARE(c.hslSaturation(), 10);
        // Pure red has lightness (255 + 0) / 2 = 127.5, which must be preserved; the tolerance of
        // 1 covers rounding on the way through RGB.
        QVERIFY(qAbs(c.lightness() - 128) <= 1);
        // The width depends on the font installed, so no exact number can be expected.
        QVERIFY(TextPixelWidth(QStringLiteral("abc")) > 0);
    }
};

// Run as "--kill-others NAME COUNT" the program is the caller of the kill test: once COUNT processes of its
// own name run (itself included), it ends the others and reports that it survived.
int main(int argc, char** argv) {
    // Checked before QApplication is made, since a process may have just one application object
    // and this role needs no display. Qt Test would not know the option either.
    if (argc == 4 && std::strcmp(argv[1], "--kill-others") == 0) {
        QCoreApplication app(argc, argv);
        const int wanted = std::atoi(argv[3]);
        QElapsedTimer waited;
        waited.start();
        // Gives up after the time limit and goes on with the processes found by then, so the
        // caller cannot hang if a sleeper did not start.
        while (ProcessCounter(argv[2]).Count() < wanted && waited.elapsed() < StateWaitMs())
            QThread::msleep(20);
        const bool ended = KillOtherProcesses(QString::fromLocal8Bit(argv[2]));
        std::printf("ended=%d alive\n", ended ? 1 : 0);
        return 0;
    }
    // The widget and pixmap cases need a full QApplication, made before the test object and alive
    // until qExec returns.
    QApplication app(argc, argv);
    TestHelpers test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_helpers.moc"
