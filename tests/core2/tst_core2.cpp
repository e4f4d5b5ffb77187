/*
 * Runs Qt Test checks on text conversion, log writing, error records and MD5 helpers, comparing
 * exact bytes instead of loose matches. A temporary folder becomes HOME before the user data path
 * is set up, and the log folder is removed before each test, so a log a test reads was written by
 * that test. Log tests write through the real singleton or free functions and then read the files
 * back from disk. Where terminal output matters, a capture object diverts file descriptor 1 into a
 * file, and must be read or destroyed to give the terminal back.
 */
#include "DebugStream.h"
#include "ErrorLog.h"
#include "LogWriter.h"
#include "Md5.h"
#include "PathGlobals.h"
#include "StringConvert.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Sends this process's standard output into a file while it lives; text() returns what was written.
class StdoutCapture {
public:
    // Takes over descriptor 1 itself, so output is caught whichever layer writes it. The flush
    // comes first because text still buffered in stdio would otherwise end up in the capture file.
    explicit StdoutCapture(const QString& path) : m_path(path) {
        std::fflush(stdout);
        m_saved = ::dup(STDOUT_FILENO);
        // O_TRUNC matters because several tests, and the rows of one test, reuse the same path;
        // output from an earlier capture must not show up in this one.
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, STDOUT_FILENO);
        ::close(fd);
    }
    ~StdoutCapture() { restore(); }
    // Ends the capture before reading: restoring flushes stdio into the file, and a failed
    // comparison afterwards is reported on the real output. A second call only reads the file
    // again.
    QByteArray text() {
        restore();
        QFile f(m_path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

private:
    // Reached from both text() and the destructor, so it has to be harmless the second time; a
    // negative m_saved means there is nothing left to restore.
    void restore() {
        if (m_saved < 0)
            return;
        // Must run while descriptor 1 still points at the capture file, or the buffered tail would
        // go to the terminal and be absent from text().
        std::fflush(stdout);
        ::dup2(m_saved, STDOUT_FILENO);
        ::close(m_saved);
        m_saved = -1;
    }
    QString m_path;
    // Duplicate of the original standard output, owned by this object until restore() closes it;
    // -1 when none is held.
    int m_saved = -1;
};

// An unopenable file gives the same empty result as an empty one, so tests that care about the
// difference ask QFile::exists as well.
QByteArray readFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Truncation lets md5Vectors reuse one path for inputs of different lengths. A short write counts
// as failure, and the file is closed on return, so the caller can read it at once.
bool writeFile(const QString& path, const QByteArray& data) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size();
}

// Four characters at two bytes each in GBK, 8 bytes in all. Spelling out the bytes keeps the
// expected value independent of the codec.
const QByteArray kGbkLogText("\xd6\xd0\xce\xc4\xc8\xd5\xd6\xbe"); // 中文日志
// Matches exactly 18 characters, which is why the tests cut stamps off with left(18) and mid(18).
// It has no anchors; the users add \A and \z themselves.
const QString kStamp = QStringLiteral("\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d:\\d\\d\\d");

} // namespace

// A slot ending in _data fills a table for the slot of the same name without the suffix, which
// then runs once per row. The check macros return from the function on failure, so anything to be
// released must be handled before them or by a destructor.
class TestCore2 : public QObject {
    Q_OBJECT

    QTemporaryDir m_home;

    void clearLogs() { QDir(LogWriter::LogFolder()).removeRecursively(); }

private slots:
    // HOME has to be changed before InitUserDataPath() runs. The prefix check stops the run if the
    // data path still lies elsewhere, before init() gets to delete a log folder. The codec is
    // checked too, since the GBK expectations depend on it.
    void initTestCase() {
        QVERIFY(m_home.isValid());
        qputenv("HOME", QFile::encodeName(m_home.path()));
        PathGlobals::InitUserDataPath();
        QVERIFY(g_UserDataPath.startsWith(m_home.path()));
        QVERIFY(LocalCodec() != nullptr);
    }
    // Qt Test calls this before each test function and again before each data row, so rows cannot
    // see one another's logs.
    void init() { clearLogs(); }

    // ---- bounded copies and conversions ----

    void copyStringBounded_data() {
        // result is the expected return value: the full source length even when the text is cut,
        // or -10 for a null source. kept is the number of characters stored, at most size - 1 to
        // leave room for the terminator: 2000 into 1025 returns 2000 and keeps 1024. A kept of -1
        // means not even a terminator is written.
        QTest::addColumn<int>("srcLength"); // -1: null source
        QTest::addColumn<unsigned>("size");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("kept");
        QTest::newRow("1024 into 1025 kept whole") << 1024 << 1025u << 1024 << 1024;
        QTest::newRow("1025 into 1025 cut") << 1025 << 1025u << 1025 << 1024;
        QTest::newRow("2000 into 1025 cut") << 2000 << 1025u << 2000 << 1024;
        QTest::newRow("1023 into 1025") << 1023 << 1025u << 1023 << 1023;
        QTest::newRow("empty") << 0 << 1025u << 0 << 0;
        QTest::newRow("null source") << -1 << 1025u << -10 << 0;
        QTest::newRow("size 1 keeps nothing") << 5 << 1u << 5 << 0;
        QTest::newRow("size 0 writes nothing") << 5 << 0u << 5 << -1;
        QTest::newRow("65535 buffer") << 70000 << 65535u << 70000 << 65534;
    }
    void copyStringBounded() {
        QFETCH(int, srcLength);
        QFETCH(unsigned, size);
        QFETCH(int, result);
        QFETCH(int, kept);
        // The null row has length -1, which would become a huge size_t without qMax. The repeating
        // alphabet then makes shifted text visible, which a run of one letter would hide.
        std::string src(size_t(qMax(srcLength, 0)), 'a');
        for (size_t i = 0; i < src.size(); ++i)
            src[i] = char('a' + i % 26);
        // The destination is larger than size and filled with a marker, to see every byte written.
        std::vector<char> dst(size_t(size) + 64, '#');
        const int got = CopyStringBounded(dst.data(), srcLength < 0 ? nullptr : src.c_str(), size);
        QCOMPARE(got, result);
        if (kept < 0) {
            QCOMPARE(dst[0], '#');
            return;
        }
        QCOMPARE(int(std::strlen(dst.data())), kept);
        QCOMPARE(std::string(dst.data()), src.substr(0, size_t(kept)));
        // The 64 bytes past size must still hold the marker, which shows that neither the text nor
        // its terminator went over the limit.
        for (size_t i = size; i < dst.size(); ++i)
            QCOMPARE(dst[i], '#');
    }

    // Goes from QString to GBK, to UTF-8, to wide, checking each stage against Qt's own
    // conversion. Seven characters make 14 GBK bytes; 體 is in GBK but not in the smaller GB2312,
    // so a codec limited to that set would fail here.
    void chineseThroughLocalUtf8AndWide() {
        const QString text = QStringLiteral("中文测试，繁體");
        const QByteArray gbk = ToLocal8Bit(text);
        QCOMPARE(gbk.size(), 14); // two bytes per character
        QCOMPARE(FromLocal8Bit(gbk), text);
        const std::string utf8 = LocalToUtf8(gbk.toStdString());
        QCOMPARE(QByteArray::fromStdString(utf8), text.toUtf8());
        const std::wstring wide = Utf8ToWide(utf8);
        QCOMPARE(wide, text.toStdWString());
        QCOMPARE(wide.size(), size_t(7));
    }

    // The four UTF-8 bytes in the middle encode U+1F600, so the result has 3 elements; UTF-16
    // units would make it 4.
    void wideHoldsWholeCodePoints() {
        // On Linux a wide character is a whole code point: no surrogate pairs.
        const std::wstring wide = Utf8ToWide("a\xF0\x9F\x98\x80z");
        QCOMPARE(wide.size(), size_t(3));
        QCOMPARE(wide[1], wchar_t(0x1F600));
    }

    void invalidInputIsReplacedNotThrown() {
        std::wstring wide;
        try {
            // The literal is in two pieces because a hex escape takes as many hex digits as
            // follow: written together, c and d would become part of the \xFE escape.
            wide = Utf8ToWide("ab\xFF\xFE"
                              "cd");
        } catch (...) {
            QFAIL("Utf8ToWide threw");
        }
        // Only the presence of U+FFFD is required, not how many stand for the two bad bytes; the
        // text on both sides must come through unchanged.
        QVERIFY(wide.find(wchar_t(0xFFFD)) != std::wstring::npos);
        QCOMPARE(wide.substr(0, 2), std::wstring(L"ab"));
        QCOMPARE(wide.substr(wide.size() - 2), std::wstring(L"cd"));
        // A byte GBK does not define decodes to the codec's stand-in character; its neighbours survive.
        const QString local = QString::fromStdString(LocalToUtf8("x\xFFy"));
        QCOMPARE(local.size(), 3);
        QVERIFY(local.startsWith(QLatin1Char('x')) && local.endsWith(QLatin1Char('y')));
        QCOMPARE(Utf8ToWide(""), std::wstring());
        QCOMPARE(LocalToUtf8(""), std::string());
    }

    // 70000 bytes come back as 65534, the same figure as the 65535-byte buffer row above: one byte
    // goes to the terminator.
    void longLocalTextIsCut() {
        const std::string longText(70000, 'q');
        QCOMPARE(LocalToUtf8(longText).size(), size_t(65534));
    }

    // ---- log writer ----

    void droppedLevels_data() {
        // Values on both sides of 1 and 2, the levels that the tests below find written as [Info]
        // and [Warn].
        QTest::addColumn<int>("level");
        QTest::newRow("0") << 0;
        QTest::newRow("3") << 3;
        QTest::newRow("-1") << -1;
    }
    // A dropped entry must leave no trace at all: nothing on the terminal, and no log file
    // created, not even an empty one.
    void droppedLevels() {
        QFETCH(int, level);
        StdoutCapture out(m_home.filePath("stdout.txt"));
        LogWriter::Instance()->Write(QStringLiteral("dropped"), level);
        QCOMPARE(out.text(), QByteArray());
        QVERIFY(!QFile::exists(LogWriter::LogFilePath()));
    }

    void infoLineByteForByte() {
        StdoutCapture out(m_home.filePath("stdout.txt"));
        LogWriter::Instance()->Write(QStringLiteral("abc"), 1);
        const QByteArray echo = out.text();
        const QByteArray file = readFile(LogWriter::LogFilePath());
        // \z is used because $ would also match just before a final newline and so let a wrong
        // line ending through.
        QVERIFY2(QRegularExpression("\\A" + kStamp + "\r\n\\[Info\\]abc\r\n\\z")
                     .match(QString::fromLatin1(file))
                     .hasMatch(),
                 file.constData());
        const QByteArray stamp = file.left(18);
        // The terminal line reuses the stamp read from the file, so both outputs must carry the
        // same time to the millisecond. It is one line with a plain newline, where the file has
        // two lines ending in CRLF.
        QCOMPARE(echo, stamp + "#####@[Info]abc\n");
    }

    // The file keeps the local code page; the terminal gets UTF-8.
    void chineseWarnLineIsGbkInTheFileAndUtf8OnTheTerminal() {
        StdoutCapture out(m_home.filePath("stdout.txt"));
        LogWriter::Instance()->Write(QStringLiteral("中文日志"), 2);
        LogWriter::Instance()->Write(QStringLiteral("a\nb"), 1);
        const QByteArray echo = out.text();
        const QByteArray file = readFile(LogWriter::LogFilePath());
        // First entry: stamp 18, CRLF 2, [Warn] 6, GBK text 8, CRLF 2, which makes 36. Second: 18,
        // 2, then 9 for [Info] plus a, newline, b, then 2, which makes 31. The second stamp
        // therefore starts at offset 36, and the newline inside the message stays a single byte.
        QCOMPARE(file.size(), 18 + 2 + 6 + 8 + 2 + 18 + 2 + 9 + 2);
        QCOMPARE(file.mid(18, 18), QByteArray("\r\n[Warn]") + kGbkLogText + "\r\n");
        QCOMPARE(file.mid(36 + 18), QByteArray("\r\n[Info]a\nb\r\n"));
        QCOMPARE(echo, file.left(18) + "#####@[Warn]" + QStringLiteral("中文日志").toUtf8() + "\n" +
                           file.mid(36, 18) + "#####@[Info]a\nb\n");
    }

    // A writer that held on to its open file would put the second entry into an unlinked file, and
    // the read by path would find nothing. Both the folder and the file have to be made anew.
    void deletedFolderIsRecreated() {
        LogWriter::Instance()->Write(QStringLiteral("one"), 1);
        QVERIFY(QDir(LogWriter::LogFolder()).removeRecursively());
        LogWriter::Instance()->Write(QStringLiteral("two"), 1);
        const QByteArray file = readFile(LogWriter::LogFilePath());
        QVERIFY(file.endsWith("\r\n[Info]two\r\n"));
        QVERIFY(!file.contains("one"));
    }

    // Two threads share the one writer. An entry spans two lines, so interleaving inside an entry
    // would break the strict alternation of stamp and body checked below.
    void racingThreadsWriteWholeEntries() {
        const int perThread = 300;
        auto writer = [perThread](char tag) {
            return QThread::create([tag, perThread] {
                for (int i = 0; i < perThread; ++i)
                    LogWriter::Instance()->Write(QStringLiteral("%1-%2").arg(QChar(tag)).arg(i), 1);
            });
        };
        // Keeps 600 echoed lines off the terminal while the threads run.
        StdoutCapture out(m_home.filePath("stdout.txt"));
        QThread* a = writer('A');
        QThread* b = writer('B');
        a->start();
        b->start();
        // Both threads are joined and deleted before the first check, because a failing check
        // leaves the function at once.
        a->wait();
        b->wait();
        delete a;
        delete b;
        // Called only to give the terminal back before the checks report; the text itself is not
        // compared.
        out.text();
        const QList<QByteArray> lines = readFile(LogWriter::LogFilePath()).split('\n');
        // 600 entries of two lines each give 1200 newlines, hence 1201 pieces.
        QCOMPARE(lines.size(), 4 * perThread + 1); // the last split piece is empty
        const QRegularExpression stamp("\\A" + kStamp + "\r\\z");
        const QRegularExpression entry("\\A\\[Info\\][AB]-\\d+\r\\z");
        int nextA = 0, nextB = 0;
        for (int i = 0; i + 1 < lines.size(); i += 2) {
            QVERIFY2(stamp.match(QString::fromLatin1(lines[i])).hasMatch(), lines[i].constData());
            QVERIFY2(entry.match(QString::fromLatin1(lines[i + 1])).hasMatch(), lines[i + 1].constData());
            // Drops the 6 characters of [Info] and the trailing carriage return: "[Info]A-12\r"
            // becomes "A-12", and mid(2) below then yields 12.
            const QByteArray body = lines[i + 1].mid(6).chopped(1);
            // A reference, so that the increment below advances the counter of the thread the
            // entry came from.
            int& next = body.startsWith('A') ? nextA : nextB;
            QCOMPARE(body.mid(2).toInt(), next++); // each thread's entries in its own order
        }
        // The loop proves order without gaps; these totals prove that the last entries of each
        // thread arrived too.
        QCOMPARE(nextA, perThread);
        QCOMPARE(nextB, perThread);
    }

    // ---- error logs ----

    void errorRecords_data() {
        // kind selects the label at the start of the record. The three numbers and the text
        // follow, separated by underscores, so a null text leaves the record ending in an
        // underscore. Only the row with kind 0 and number 1000 expects a copy in the fatal log.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("first");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("record");
        QTest::addColumn<bool>("fatal");
        QTest::newRow("fatal crash path")
            << 0 << 1000 << QString() << QStringLiteral("致命——错误: _1000_0_0_") << true;
        QTest::newRow("error") << 1 << 7 << QStringLiteral("磁盘") << QStringLiteral("错误: _7_0_0_磁盘")
                               << false;
        QTest::newRow("warning") << 2 << -3 << QStringLiteral("w") << QStringLiteral("警告: _-3_0_0_w")
                                 << false;
        QTest::newRow("other") << 5 << 1 << QStringLiteral("o") << QStringLiteral("其他: _1_0_0_o") << false;
    }
    void errorRecords() {
        QFETCH(int, kind);
        QFETCH(int, first);
        QFETCH(QString, text);
        QFETCH(QString, record);
        QFETCH(bool, fatal);
        // Starting without the folder makes the call create it as well as the file.
        QVERIFY(!QDir(LogWriter::LogFolder()).exists());
        QVERIFY(FormatLogLine(kind, first, 0, 0, text));
        const QByteArray expected = "\r\n" + ToLocal8Bit(record) + "\r\n";
        const QByteArray error = readFile(ErrorLog::ErrorLogPath());
        QVERIFY(
            QRegularExpression("\\A" + kStamp + "\\z").match(QString::fromLatin1(error.left(18))).hasMatch());
        QCOMPARE(error.mid(18), expected);
        QCOMPARE(QFile::exists(ErrorLog::FatalErrorLogPath()), fatal);
        if (fatal)
            QCOMPARE(readFile(ErrorLog::FatalErrorLogPath()).mid(18), expected);
        // Error records stay out of the ordinary log.
        QVERIFY(!QFile::exists(LogWriter::LogFilePath()));
    }

    // Passes the same GBK bytes as const char*, char* and std::string. All three must yield the
    // identical record, so one overload reading them in another encoding would bring the count
    // below 3.
    void eightBitOverloadsReadGbk() {
        QByteArray gbk = kGbkLogText;
        QVERIFY(FormatLogLine(1, 1, 2, 3, gbk.constData()));
        QVERIFY(FormatLogLine(1, 1, 2, 3, gbk.data()));
        QVERIFY(FormatLogLine(1, 1, 2, 3, gbk.toStdString()));
        const QByteArray line = "\r\n" + ToLocal8Bit(QStringLiteral("错误: _1_2_3_")) + kGbkLogText + "\r\n";
        const QByteArray error = readFile(ErrorLog::ErrorLogPath());
        QCOMPARE(error.count(line), 3);
    }

    void unopenableFileIsFailure() {
        // A folder where the file should be makes the open fail without relying on permissions.
        QVERIFY(QDir().mkpath(ErrorLog::ErrorLogPath()));
        // The fatal row above writes to both files, so both paths are blocked before the kind 0
        // call is expected to fail.
        QVERIFY(QDir().mkpath(ErrorLog::FatalErrorLogPath()));
        QVERIFY(!AppendLogLine(QStringLiteral("x")));
        QVERIFY(!AppendLogLine2(QStringLiteral("x")));
        QVERIFY(!FormatLogLine(0, 1000, 0, 0, "crash"));
    }

    // The capture starts before the streams are built, so output from their constructors would be
    // noticed too. The array is non-const to exercise the char* route, and only standard output is
    // watched.
    void debugStreamStaysSilent() {
        StdoutCapture out(m_home.filePath("stdout.txt"));
        char writable[] = "编码转换异常——1";
        DebugStream stream(0);
        stream << writable << QStringLiteral("q") << std::string("s") << "c" << 42;
        stream.EndLine();
        DebugStream(7).WriteInt(1).WriteText(writable).EndLine();
        QCOMPARE(out.text(), QByteArray());
    }

    // ---- MD5 ----

    void md5Vectors_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("digest");
        QTest::newRow("empty") << QByteArray() << "d41d8cd98f00b204e9800998ecf8427e";
        QTest::newRow("a") << QByteArray("a") << "0cc175b9c0f1b6a831c399e269772661";
        QTest::newRow("abc") << QByteArray("abc") << "900150983cd24fb0d6963f7d28e17f72";
        QTest::newRow("message digest") << QByteArray("message digest") << "f96b697d7cb7938d525a2f31aaf161d0";
        QTest::newRow("alphabet") << QByteArray("abcdefghijklmnopqrstuvwxyz")
                                  << "c3fcd3d76192e4007dfb496cca67e13b";
        // 62 bytes leave no room in a 64-byte MD5 block for the padding byte and the 8-byte
        // length, so the padding spills into a second block. The 80-byte row below has data in two
        // blocks.
        QTest::newRow("alnum") << QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789")
                               << "d174ab98d277d9f5a5611c2c9f419d9f";
        QTest::newRow("digits x8") << QByteArray("1234567890").repeated(8)
                                   << "57edf4a22be3c955ac49da2e2107b67a";
    }
    // Sends each input through the class, both text helpers and the file helper. The inputs are
    // ASCII, so their local and UTF-8 bytes are equal and one digest fits all four.
    void md5Vectors() {
        QFETCH(QByteArray, input);
        QFETCH(QString, digest);
        Md5 md5;
        md5.Digest(input.constData(), int(input.size()));
        QCOMPARE(QString::fromStdString(md5.ToHex()), digest);
        QCOMPARE(Md5OfText(QString::fromLatin1(input)), digest);
        QCOMPARE(Md5OfTextUtf8(QString::fromLatin1(input)), digest);
        const QString path = m_home.filePath("vector.bin");
        QVERIFY(writeFile(path, input));
        QCOMPARE(QString::fromLatin1(GetFileMd5(path)), digest);
    }

    void textDigestKeepsFirst1024Bytes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("local");
        QTest::addColumn<QString>("utf8");
        QTest::newRow("1024 x") << QString(1024, QLatin1Char('x')) << "7265f4d211b56873a381d321f586e4a9"
                                << "7265f4d211b56873a381d321f586e4a9";
        // Same digests as the 1024-character row: what follows the first 1024 bytes does not
        // count.
        QTest::newRow("2000 x") << QString(2000, QLatin1Char('x')) << "7265f4d211b56873a381d321f586e4a9"
                                << "7265f4d211b56873a381d321f586e4a9";
        QTest::newRow("Chinese") << QStringLiteral("中文") << "bcce109775e8e1972e9f5fcda3e12895"
                                 << "a7bac2239fcdcb3a067903d8077c4a07";
        // 600 characters take 1200 bytes in GBK and 1800 in UTF-8, so both exceed 1024 bytes. In
        // UTF-8 that limit falls inside a character: 341 characters fill 1023 bytes, leaving one
        // byte of the next.
        QTest::newRow("600 Chinese") << QString(600, QChar(0x4E2D)) << "4f7f160dbc143dbdc8b16e1044c7c3d8"
                                     << "6982f93bdce00e3ce5db97ef9b4524e3";
    }
    void textDigestKeepsFirst1024Bytes() {
        QFETCH(QString, text);
        QFETCH(QString, local);
        QFETCH(QString, utf8);
        QCOMPARE(Md5OfText(text), local);
        QCOMPARE(Md5OfTextUtf8(text), utf8);
    }

    // A missing file yields an empty digest, not the digest of empty data.
    void fileDigest() {
        QCOMPARE(GetFileMd5(m_home.filePath("missing.bin")), QByteArray());
        QByteArray big;
        // 12305 bytes, so reading in 4096-byte pieces ends on a partial one. The shifted term
        // makes each 4096-byte stretch differ from the one before, so a repeated or swapped piece
        // would change the digest.
        for (int i = 0; i < 3 * 4096 + 17; ++i)
            big.append(char(i * 7 + (i >> 8)));
        const QString path = m_home.filePath("big.bin");
        QVERIFY(writeFile(path, big));
        QCOMPARE(GetFileMd5(path), QCryptographicHash::hash(big, QCryptographicHash::Md5).toHex());
    }

    void fileShorterThanItsSizeEnds() {
        // sysfs reports 4096 bytes for attributes that hold a few: the read runs dry before the size is
        // reached.
        const QString path = QStringLiteral("/sys/devices/system/cpu/online");
        QFile probe(path);
        if (!probe.open(QIODevice::ReadOnly) || probe.size() <= 64)
            QSKIP("no sysfs attribute with a padded size here");
        const QByteArray content = probe.readAll();
        // Confirms the premise on this machine; the digest must then cover only the bytes actually
        // read, not the reported size.
        QVERIFY(content.size() < probe.size());
        QCOMPARE(GetFileMd5(path), QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex());
    }

    void sameFile_data() {
        QTest::addColumn<QString>("md5");
        QTest::addColumn<QString>("size");
        QTest::addColumn<bool>("same");
        // Digest of the 3-byte text that sameFile() writes. The size is expected to match as text,
        // so "03" and " 3" fail although both would parse as 3, and the digest's letter case
        // counts as well.
        const QString abc = QStringLiteral("900150983cd24fb0d6963f7d28e17f72");
        QTest::newRow("match") << abc << "3" << true;
        QTest::newRow("leading zero") << abc << "03" << false;
        QTest::newRow("blank") << abc << " 3" << false;
        QTest::newRow("other size") << abc << "4" << false;
        QTest::newRow("upper-case digest") << abc.toUpper() << "3" << false;
        QTest::newRow("other digest") << QStringLiteral("d41d8cd98f00b204e9800998ecf8427e") << "3" << false;
    }
    void sameFile() {
        QFETCH(QString, md5);
        QFETCH(QString, size);
        QFETCH(bool, same);
        const QString path = m_home.filePath("abc.txt");
        QVERIFY(writeFile(path, "abc"));
        QCOMPARE(IsSameFile(path, md5, size), same);
        // Repeated for each row, so a missing file is refused even with the digest and size that
        // match the real one.
        QVERIFY(!IsSameFile(m_home.filePath("none.txt"), md5, size));
    }

    // c has the same length as a, so only its content tells them apart, while d also differs in
    // length.
    void sameContentFile() {
        const QString a = m_home.filePath("a.bin"), b = m_home.filePath("b.bin"),
                      c = m_home.filePath("c.bin"), d = m_home.filePath("d.bin");
        QVERIFY(writeFile(a, "content-1"));
        QVERIFY(writeFile(b, "content-1"));
        QVERIFY(writeFile(c, "content-2"));
        QVERIFY(writeFile(d, "content-22"));
        QVERIFY(IsSameContentFile(a, b));
        QVERIFY(!IsSameContentFile(a, c));
        QVERIFY(!IsSameContentFile(a, d));
        QVERIFY(!IsSameContentFile(a, m_home.filePath("none.bin")));
        // Both digests would be empty here, as fileDigest() expects for a missing file, so
        // comparing digests alone would call the two files equal.
        QVERIFY(!IsSameContentFile(m_home.filePath("none.bin"), m_home.filePath("none2.bin")));
    }
};

QTEST_GUILESS_MAIN(TestCore2)
#include "tst_core2.moc"
