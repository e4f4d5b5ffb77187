// libgsf's headers come first: GLib names a struct member "signals", which Qt defines as a macro.
#include <gsf/gsf-doc-meta-data.h>
#include <gsf/gsf-meta-names.h>
#include <gsf/gsf-msole-utils.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-utils.h>

#include "AutoStart.h"
#include "EndpointConstants.h"
#include "FileUtility.h"
#include "MaxSceneFixture.h"
#include "MaxThumbnailReader.h"
#include "PathGlobals.h"
#include "ThisImageCommon.h"
#include "ZipLayer.h"
#include "ZipWrap.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCodec>

#include <zip.h>

#include <sys/stat.h>

namespace {

using namespace MaxSceneFixture;

// At three bytes a pixel, 75 pixels take 225 bytes, which is not a multiple of four. Rows padded
// to a four-byte boundary thus carry three extra bytes, and a reader that ignores them would skew
// the picture from the second row on.
constexpr int kWidth = 75;
constexpr int kHeight = 4;
constexpr int kStride = 228;

// A complete PNG built in memory, so that its exact bytes can be put inside a model file and
// compared later. The uneven size of 6 by 5 would reveal swapped sides.
QByteArray SamplePng() {
    QImage img(6, 5, QImage::Format_RGB32);
    img.fill(qRgb(10, 120, 230));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return png;
}

// Missing parent folders are made first, so tests can name nested paths directly. A short write
// counts as a failure, just like a file that cannot be opened.
bool WriteFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A file that cannot be opened reads as empty, so comparing with non-empty bytes also proves that
// the file exists.
QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Calls such as W(path).c_str() point into a temporary that lives until the end of the full
// expression. That covers the call it is passed to, but the pointer must not be stored.
std::wstring W(const QString& s) { return s.toStdWString(); }

QByteArray Gbk(const QString& s) { return QTextCodec::codecForName("GBK")->fromUnicode(s); }

// An archive made with libzip directly, holding one entry of the given name.
bool WriteArchiveWithEntry(const QString& path, const QByteArray& name, bool asLink) {
    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!za)
        return false;
    // libzip reads a buffer source only when the archive is closed, and the last argument 0 tells
    // it not to free the memory. The bytes must outlive zip_close, hence static storage.
    static const char payload[] = "outside";
    zip_source_t* src = zip_source_buffer(za, payload, sizeof payload - 1, 0);
    const zip_int64_t index = zip_file_add(za, name.constData(), src, ZIP_FL_ENC_UTF_8);
    // A second, harmless entry lets the caller check that one refused entry stops the whole
    // archive and not just itself.
    static const char fine[] = "fine";
    zip_file_add(za, "good.txt", zip_source_buffer(za, fine, sizeof fine - 1, 0), 0);
    // A source passes to the archive only when the add succeeds. After a failed add it still
    // belongs to the caller and has to be freed before the archive is discarded.
    if (index < 0) {
        zip_source_free(src);
        zip_discard(za);
        return false;
    }
    // For entries marked as made on Unix, the upper 16 bits of the external attributes hold the
    // file mode. The mode says symbolic link here, and the payload "outside" becomes the link's
    // target.
    if (asLink)
        zip_file_set_external_attributes(za, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777) << 16);
    return zip_close(za) == 0;
}

} // namespace

// Covers the file side of the catalogue: addresses, paths, previews, archives and the autostart
// entry. Most tests work in a temporary folder of their own; the autostart tests share m_home and
// the global g_AppDirPath, so each sets the path it needs.
class TestCatalogueFiles : public QObject {
    Q_OBJECT

    QTemporaryDir m_home;

private slots:
    void initTestCase() {
        QVERIFY(m_home.isValid());
        qputenv("HOME", QFile::encodeName(m_home.path()));
        // XDG_CONFIG_HOME takes precedence over ~/.config on a Linux desktop. With it set, the
        // autostart entry could land outside the temporary home, and the path expected below would
        // not match.
        qunsetenv("XDG_CONFIG_HOME");
        PathGlobals::InitUserDataPath();
        qputenv("KIV_HOST_STATIC", "http://static.test");
        qputenv("KIV_HOST_IMAGES", "http://img.test");
        qputenv("KIV_HOST_MASTER_IMG", "http://master.test");
        // The three host variables are set first and then loaded here, so the address tests see
        // the test hosts.
        EndpointConstants::Reload();
    }

    void urlRelativePath_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("expected");
        // A dated path begins at the folder before the date, so the leading "x" is dropped.
        // Without a date, as in the next row, the path is kept whole.
        QTest::newRow("master, dated path") << "http://master.test/x/abc/2020/01/02/p.jpg" << "abc/2020/01/02/p.jpg";
        QTest::newRow("master, other path") << "http://master.test/a/b.jpg" << "a/b.jpg";
        QTest::newRow("image host") << "http://img.test/group1/M00/p.jpg" << "group1/M00/p.jpg";
        // The same idea for the static host: the path begins at "upload" when a stamped folder
        // follows, and "s" is dropped. The next row has no stamp and keeps its "client" folder.
        QTest::newRow("static, stamped path")
            << "http://static.test/s/upload/20200102AB/03/04/p.png" << "upload/20200102AB/03/04/p.png";
        QTest::newRow("static, other path") << "http://static.test/client/upload/a.png" << "client/upload/a.png";
        QTest::newRow("doubled slash") << "http://static.test/a//b.png" << "a/b.png";
        // Slash pairs are reduced in a single pass: the first two of the three become one, and the
        // third stays, which leaves two.
        QTest::newRow("three slashes") << "http://static.test/a///b.png" << "a//b.png";
        // A path with a ".." folder gives an empty result, whichever host it comes from and even
        // after a dated part. Callers have to take an empty text as no usable path.
        QTest::newRow("parent folder") << "http://static.test/a/../../../etc/p.png" << "";
        QTest::newRow("parent folder, dated") << "http://master.test/abc/2020/01/02/../../../../p.jpg" << "";
        QTest::newRow("parent folder, image host") << "http://img.test/../p.jpg" << "";
        // Only a folder that is exactly ".." counts. Two dots inside a longer name are ordinary
        // characters.
        QTest::newRow("dots in a name") << "http://static.test/a/..b/c..png" << "a/..b/c..png";
    }
    void urlRelativePath() {
        QFETCH(QString, url);
        QFETCH(QString, expected);
        QCOMPARE(UrlRelativePath(url), expected);
    }

    void addressHelpers() {
        QCOMPARE(UrlFileName(QStringLiteral("http://static.test/a/b/chair.jpg?v=2")), QStringLiteral("chair.jpg"));
        // The name is percent-decoded as UTF-8: the three bytes E6 A4 85 form one character.
        QCOMPARE(UrlFileName(QStringLiteral("http://static.test/a/%E6%A4%85.jpg")), QStringLiteral("椅.jpg"));
        // A last part of ".." is no file name, so the result is empty.
        QCOMPARE(UrlFileName(QStringLiteral("http://static.test/a/..")), QString());

        std::string text = "a.jpg";
        PrefixIfRelative(text, "http://h/");
        QCOMPARE(text, std::string("http://h/a.jpg"));
        text = "http://x/a.jpg";
        PrefixIfRelative(text, "http://h/");
        QCOMPARE(text, std::string("http://x/a.jpg"));
        text = "https://x/a.jpg";
        PrefixIfRelative(text, "http://h/");
        QCOMPARE(text, std::string("http://h/https://x/a.jpg"));
        text.clear();
        PrefixIfRelative(text, "http://h/");
        // An empty text stays empty and does not turn into a bare host address.
        QCOMPARE(text, std::string());

        // The leading slash decides: with it the path belongs to the image host, without it to the
        // upload folder of the static host.
        QString url = QStringLiteral("/group1/M00/a.jpg");
        CompleteImageUrl(url);
        QCOMPARE(url, QStringLiteral("http://img.test/group1/M00/a.jpg"));
        url = QStringLiteral("a.jpg");
        CompleteImageUrl(url);
        QCOMPARE(url, QStringLiteral("http://static.test/client/upload/a.jpg"));
    }

    void fileTypes_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("expected");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("short SketchUp path") << "C:/a/b.skp" << false;
        // The length of the whole path counts, not only the ending: 3 for "C:/", 5 for the folder,
        // 1 for the slash and 5 for "b.skp" make 14, one too few. The next row has one more letter
        // and passes.
        QTest::newRow("14 characters") << "C:/abcde/b.skp" << false;
        QTest::newRow("15 characters") << "C:/abcdef/b.skp" << true;
        QTest::newRow("upper case") << "/home/u/models/B.SKP" << true;
        QTest::newRow("component") << "/home/u/models/b.skm" << true;
        QTest::newRow("jpg") << "/home/u/models/b.jpg" << true;
        QTest::newRow("png") << "/home/u/models/b.png" << true;
        QTest::newRow("hdr") << "/home/u/models/b.Hdr" << true;
        // Long enough, so this row and the next are refused for their extension alone.
        QTest::newRow("3ds Max") << "/home/u/models/b.max" << false;
        QTest::newRow("jpeg") << "/home/u/models/b.jpeg" << false;
    }
    void fileTypes() {
        QFETCH(QString, path);
        QFETCH(bool, expected);
        QCOMPARE(IsModelOrTextureFile(path), expected);
    }

    // A colon is taken for the end of a prefix up to index 5, and it is cut together with what
    // precedes it. At index 6 the text stays whole.
    void stripDrivePrefix_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("drive") << "C:/models/a.skp" << "/models/a.skp";
        QTest::newRow("colon at 5") << "abcde:x" << "x";
        QTest::newRow("colon at 6") << "abcdef:x" << "abcdef:x";
        QTest::newRow("no colon") << "/models/a.skp" << "/models/a.skp";
    }
    void stripDrivePrefix() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(StripDrivePrefix(text), expected);
    }

    void findMaxFile() {
        QTemporaryDir dir;
        // The folder searched is named after the archive up to the first dot, so "chair.old.zip"
        // leads to "chair" beside it. When nothing is found the archive path itself comes back, so
        // a caller can tell by comparing the two.
        const QString archive = dir.filePath(QStringLiteral("dl/chair.old.zip"));
        QCOMPARE(FindMaxFile(archive), archive); // no folder
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("dl/chair/maps"))));
        QVERIFY(WriteFile(dir.filePath(QStringLiteral("dl/chair/maps/t.jpg")), "x"));
        QCOMPARE(FindMaxFile(archive), archive); // folder without a scene
        // The scene lies one level down and has an upper-case extension, so the search must enter
        // subfolders and ignore case.
        const QString scene = dir.filePath(QStringLiteral("dl/chair/maps/Chair.MAX"));
        QVERIFY(WriteFile(scene, "x"));
        // The link sits higher up than the real scene and points to it. The expected path is that
        // of the real file, so links are passed over.
        QVERIFY(QFile::link(scene, dir.filePath(QStringLiteral("dl/chair/link.max"))));
        QCOMPARE(FindMaxFile(archive), QFileInfo(scene).absoluteFilePath());
    }

    void writeTextFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("notice.txt"));
        // The old text is longer than the new one, so its tail would remain if the file were not
        // truncated on opening.
        QVERIFY(WriteFile(path, "an older and longer text"));
        WriteTextFile(path, QStringLiteral("new"));
        QCOMPARE(ReadFile(path), QByteArray("new"));
        // Chinese text is written in GBK, whatever the system locale says.
        WriteTextFile(path, QStringLiteral("模型路径"));
        QCOMPARE(ReadFile(path), Gbk(QStringLiteral("模型路径")));
        WriteTextFile(dir.path(), QStringLiteral("into a folder")); // cannot open: nothing happens
        QVERIFY(QFileInfo(dir.path()).isDir());
    }

    void toWCharArray() {
        wchar_t buffer[4];
        // The size counts the closing null: four places hold three characters and the terminator.
        ToWCharArray("abcdef", buffer, 4);
        QCOMPARE(QString::fromWCharArray(buffer), QStringLiteral("abc"));
        wchar_t big[16];
        ToWCharArray("ab", big, 16);
        QCOMPARE(QString::fromWCharArray(big), QStringLiteral("ab"));
        // One place leaves room for the terminator only, so the earlier 'x' has to be overwritten.
        wchar_t one[1] = {L'x'};
        ToWCharArray("ab", one, 1);
        QCOMPARE(one[0], L'\0');
        // The input is local 8-bit text, that is GBK bytes.
        wchar_t path[32];
        const QByteArray local = Gbk(QStringLiteral("D:/模型/椅子.zip"));
        ToWCharArray(local.constData(), path, 32);
        QCOMPARE(QString::fromWCharArray(path), QStringLiteral("D:/模型/椅子.zip"));
        // The limit counts wide characters, not input bytes. Six places hold five characters, and
        // the two Chinese ones take two GBK bytes each, so seven bytes are consumed. Cutting by
        // bytes would split the text elsewhere.
        ToWCharArray(local.constData(), path, 6);
        QCOMPARE(QString::fromWCharArray(path), QStringLiteral("D:/模型"));
    }

    void sketchUpPreview_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("preview");
        QTest::newRow("lower case") << "chair.skp" << "chair.png";
        QTest::newRow("upper case") << "CHAIR.SKP" << "CHAIR.png";
        // Only the last extension of the file name is replaced. The ".skp" in the folder name and
        // the earlier dot in the file name must survive.
        QTest::newRow("dots and a .skp folder") << "old.skp/arm.chair.Skp" << "old.skp/arm.chair.png";
    }
    void sketchUpPreview() {
        QFETCH(QString, name);
        QFETCH(QString, preview);
        QTemporaryDir dir;
        const QByteArray png = SamplePng();
        // The length 17 is given because the text contains a null byte that would otherwise end
        // it: 14 characters of "SketchUp Model" plus three raw bytes. The bytes behind the picture
        // check that the copy stops at the PNG's end and does not run to the end of the file.
        const QByteArray model = QByteArray("SketchUp Model\x00\x01\x02", 17) + png + QByteArray("trailing geometry");
        const QString path = dir.filePath(name);
        QVERIFY(WriteFile(path, model));
        QCOMPARE(ThisImageCommon().MakeThumbFromFile(path), 1);
        QCOMPARE(ReadFile(path), model); // the model is untouched
        const QString picture = dir.filePath(preview);
        QCOMPARE(ReadFile(picture), png);
        QCOMPARE(QImage(picture).size(), QSize(6, 5));
    }

    void sketchUpWithoutPreview() {
        QTemporaryDir dir;
        const QByteArray png = SamplePng();
        const QString noPicture = dir.filePath(QStringLiteral("a.skp"));
        QVERIFY(WriteFile(noPicture, "SketchUp Model without a picture"));
        QCOMPARE(ThisImageCommon().MakeThumbFromFile(noPicture), 0);
        const QString atStart = dir.filePath(QStringLiteral("b.skp"));
        // A picture at offset 0 has no model data in front of it and is not accepted as a preview.
        QVERIFY(WriteFile(atStart, png));
        QCOMPARE(ThisImageCommon().MakeThumbFromFile(atStart), 0);
        const QString endFirst = dir.filePath(QStringLiteral("c.skp"));
        // The last 12 bytes of a PNG are its closing IEND chunk: length, type and checksum at four
        // bytes each. Moved to the front, the end mark comes before the start mark, and no valid
        // range is left between them.
        QVERIFY(WriteFile(endFirst, "x" + png.right(12) + png.left(png.size() - 12)));
        QCOMPARE(ThisImageCommon().MakeThumbFromFile(endFirst), 0);
        QCOMPARE(ThisImageCommon().MakeThumbFromFile(dir.filePath(QStringLiteral("missing.skp"))), 0);
        // A ".png" model would be its own preview.
        const QString pngModel = dir.filePath(QStringLiteral("d.png"));
        const QByteArray content = "x" + png;
        QVERIFY(WriteFile(pngModel, content));
        QCOMPARE(ThisImageCommon().MakeThumbFromFile(pngModel), 0);
        QCOMPARE(ReadFile(pngModel), content);
        // The four files are the ones written above, so no failed attempt left a preview behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 4);
    }

    void maxThumbnailTurned() {
        QTemporaryDir dir;
        const QString scene = dir.filePath(QStringLiteral("chair.max"));
        // The fixture is nested from the inside out: pixel block, clipboard value, summary stream,
        // compound file. The last argument of PreviewBlock is the number of rows really written,
        // here as many as the height promises.
        QVERIFY(WriteCompoundFile(scene, SummaryStream(ClipboardValue(PreviewBlock(kWidth, kHeight, kHeight)))));
        QImage image;
        QVERIFY(ReadMaxThumbnail(W(scene).c_str(), image));
        QCOMPARE(image.size(), QSize(kWidth, kHeight)); // the row padding is not shown
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                // Stored pixel (x, y) shows at the opposite corner, read as red, green, blue.
                const QRgb p = image.pixel(kWidth - 1 - x, kHeight - 1 - y);
                // Each channel follows its own rule, so swapped colours or a single mirroring
                // would show. Stored pixel (0, 0) appears at (74, 3) with red 200, green 0 and
                // blue 0.
                QCOMPARE(qRed(p), 200 - x);
                QCOMPARE(qGreen(p), y * 10);
                QCOMPARE(qBlue(p), x);
            }
    }

    void maxThumbnailRejected_data() {
        QTest::addColumn<QByteArray>("summary");
        QTest::addColumn<bool>("storage");
        const QByteArray full = PreviewBlock(kWidth, kHeight, kHeight);
        QTest::newRow("one row missing")
            << SummaryStream(ClipboardValue(PreviewBlock(kWidth, kHeight, kHeight - 1))) << true;
        // Even one missing byte is enough for refusal; a partly filled picture is not an accepted
        // result.
        QTest::newRow("one byte missing") << SummaryStream(ClipboardValue(full.left(full.size() - 1))) << true;
        QTest::newRow("header only") << SummaryStream(ClipboardValue(full.left(50))) << true;
        QTest::newRow("not clipboard data") << SummaryStream(TextValue("a picture")) << true;
        QTest::newRow("no thumbnail") << SummaryStream(QByteArray()) << true;
        // An empty array stands for a compound file without a summary. In the row above, the
        // summary exists but has no thumbnail in it.
        QTest::newRow("no summary") << QByteArray() << true;
        QTest::newRow("not a compound file") << QByteArray() << false;
    }
    void maxThumbnailRejected() {
        QFETCH(QByteArray, summary);
        QFETCH(bool, storage);
        QTemporaryDir dir;
        const QString scene = dir.filePath(QStringLiteral("chair.max"));
        QVERIFY(storage ? WriteCompoundFile(scene, summary) : WriteFile(scene, QByteArray(2048, 'x')));
        // The image holds a green square beforehand, so the comparison after the failed read shows
        // that the caller's picture is left untouched.
        QImage image(2, 2, QImage::Format_RGB32);
        image.fill(Qt::green);
        const QImage before = image;
        QVERIFY(!ReadMaxThumbnail(W(scene).c_str(), image));
        QCOMPARE(image, before);
        QCOMPARE(MakeMaxThumb(scene), QString());
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("chair.png"))));
    }

    void maxThumbSavedBeside() {
        QTemporaryDir dir;
        const QString scene = dir.filePath(QStringLiteral("chair.old.max"));
        QVERIFY(WriteCompoundFile(scene, SummaryStream(ClipboardValue(PreviewBlock(kWidth, kHeight, kHeight)))));
        const QString picture = MakeMaxThumb(scene);
        // The picture's name is cut at the first dot, so "chair.old.max" becomes "chair.png". The
        // SketchUp preview differs and replaces only the last extension.
        QCOMPARE(picture, dir.filePath(QStringLiteral("chair.png")));
        const QImage saved(picture);
        QCOMPARE(saved.size(), QSize(kWidth, kHeight));
        // The bottom right corner shows stored pixel (0, 0), whose red is 200, so the saved file
        // has the turned picture as well.
        QCOMPARE(qRed(saved.pixel(kWidth - 1, kHeight - 1)), 200);
    }

    void zipRoundTripChineseNames() {
        QTemporaryDir dir;
        const QString source = dir.filePath(QStringLiteral("模型包"));
        QVERIFY(WriteFile(source + QStringLiteral("/椅子.skp"), "chair model"));
        QVERIFY(WriteFile(source + QStringLiteral("/贴图/木纹.jpg"), QByteArray(100000, 'w')));
        // An empty folder has no file whose path would imply it, so it survives the round trip
        // only if it is packed as an entry of its own.
        QVERIFY(QDir().mkpath(source + QStringLiteral("/空目录")));
        QVERIFY(QFile::link(QStringLiteral("/etc/hostname"), source + QStringLiteral("/link")));
        const QString archive = source + QStringLiteral(".zip");
        QCOMPARE(ZipWrap().ZipCompress(W(source).c_str(), W(archive).c_str(), true), 1);

        const QString target = dir.filePath(QStringLiteral("解压"));
        QCOMPARE(ZipWrap().ZipExtract(W(archive).c_str(), W(target).c_str()), 1);
        QCOMPARE(ReadFile(target + QStringLiteral("/模型包/椅子.skp")), QByteArray("chair model"));
        QCOMPARE(ReadFile(target + QStringLiteral("/模型包/贴图/木纹.jpg")), QByteArray(100000, 'w'));
        QVERIFY(QFileInfo(target + QStringLiteral("/模型包/空目录")).isDir());
        QVERIFY(!QFileInfo::exists(target + QStringLiteral("/模型包/link"))); // links are not packed

        // The names are stored as UTF-8.
        int err = 0;
        zip_t* za = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &err);
        QVERIFY(za);
        // The raw flag compares the stored bytes without any conversion, so a name kept in another
        // encoding would not be found.
        QVERIFY(zip_name_locate(za, QStringLiteral("模型包/椅子.skp").toUtf8().constData(), ZIP_FL_ENC_RAW) >= 0);
        // Nothing was changed, so the archive is released without being written again.
        zip_discard(za);
    }

    void zipSingleFileAndFailures() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("a.txt"));
        QVERIFY(WriteFile(file, "one"));
        const QString archive = dir.filePath(QStringLiteral("a.zip"));
        // A single file goes to the top level of the archive under its bare name, which is why it
        // is unpacked as out/a.txt.
        QCOMPARE(ZipWrap().ZipCompress(W(file).c_str(), W(archive).c_str(), false), 1);
        QCOMPARE(ZipWrap().ZipExtract(W(archive).c_str(), W(dir.filePath(QStringLiteral("out"))).c_str()), 1);
        QCOMPARE(ReadFile(dir.filePath(QStringLiteral("out/a.txt"))), QByteArray("one"));

        QCOMPARE(ZipWrap().ZipCompress(W(dir.filePath(QStringLiteral("missing"))).c_str(), W(archive).c_str(), true), 0);
        QVERIFY(WriteFile(dir.filePath(QStringLiteral("bad.zip")), "not an archive"));
        QCOMPARE(ZipWrap().ZipExtract(W(dir.filePath(QStringLiteral("bad.zip"))).c_str(), W(dir.path()).c_str()), 0);
        // A null archive path is answered with 0, like the other failures here.
        QCOMPARE(ZipWrap().ZipExtract(nullptr, W(dir.path()).c_str()), 0);
    }

    void zipLibraryMissing() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("a.txt"));
        QVERIFY(WriteFile(file, "one"));
        const QString archive = dir.filePath(QStringLiteral("a.zip"));
        // This archive is made while the library is still available, so the later failure to
        // unpack can only come from the switch.
        QCOMPARE(ZipWrap().ZipCompress(W(file).c_str(), W(archive).c_str(), true), 1);
        ZipLayer::SetAvailable(false);
        const QString other = dir.filePath(QStringLiteral("b.zip"));
        const int packed = ZipWrap().ZipCompress(W(file).c_str(), W(other).c_str(), true);
        const int unpacked = ZipWrap().ZipExtract(W(archive).c_str(), W(dir.filePath(QStringLiteral("out"))).c_str());
        // The switch is global, and a failing QCOMPARE leaves the function at once. The results
        // are therefore kept in variables and the library is turned on again before they are
        // compared; otherwise one failure here would carry over into later zip tests.
        ZipLayer::SetAvailable(true);
        QCOMPARE(packed, 0);
        QCOMPARE(unpacked, 0);
        QVERIFY(!QFile::exists(other));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("out"))));
    }

    void zipRefusesEscapingEntries_data() {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<bool>("link");
        QTest::newRow("parent folder") << QByteArray("../x") << false;
        // The path goes down one folder and up two, so it ends outside the target although it does
        // not begin with "..".
        QTest::newRow("deeper parent folder") << QByteArray("a/../../x") << false;
        // Backslashes count as separators here, although on Linux they are ordinary characters in
        // a file name.
        QTest::newRow("backslashes") << QByteArray("..\\x") << false;
        QTest::newRow("absolute path") << QByteArray("/tmp/kiv-zip-escape-x") << false;
        QTest::newRow("drive letter") << QByteArray("C:/x") << false;
        // The name is harmless in this row, so the refusal depends on the entry's type alone.
        QTest::newRow("symbolic link") << QByteArray("x") << true;
    }
    void zipRefusesEscapingEntries() {
        QFETCH(QByteArray, entry);
        QFETCH(bool, link);
        QTemporaryDir dir;
        const QString archive = dir.filePath(QStringLiteral("evil.zip"));
        QVERIFY(WriteArchiveWithEntry(archive, entry, link));
        // The target lies one level down, so an entry that climbs out would land in "inner", still
        // within the temporary folder, where the check below looks for it.
        const QString target = dir.filePath(QStringLiteral("inner/target"));
        QCOMPARE(ZipWrap().ZipExtract(W(archive).c_str(), W(target).c_str()), 0);
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("inner/x"))));
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("inner/target/x"))));
        QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/kiv-zip-escape-x")));
        // Nothing at all is unpacked from such an archive.
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("inner/target/good.txt"))));
    }

    // An archive that turns out broken half-way (a stored entry whose bytes no longer match their
    // checksum) fails and takes along what it had unpacked; what lay in the folder before stays.
    void zipBrokenHalfWayLeavesNothingOfItself() {
        QTemporaryDir dir;
        const QString archive = dir.filePath(QStringLiteral("a.zip"));
        int err = 0;
        zip_t* za = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        QVERIFY(za);
        static const char first[] = "first entry";
        static const char second[] = "SECOND-ENTRY-CONTENT";
        const zip_int64_t a = zip_file_add(za, "a/one.txt", zip_source_buffer(za, first, 11, 0), 0);
        const zip_int64_t b = zip_file_add(za, "b/two.txt", zip_source_buffer(za, second, 20, 0), 0);
        QVERIFY(a >= 0 && b >= 0);
        // Stored without compression, the entry's content appears as it is in the archive, so it
        // can be found and changed by a plain byte search.
        QCOMPARE(zip_set_file_compression(za, zip_uint64_t(b), ZIP_CM_STORE, 0), 0);
        QCOMPARE(zip_close(za), 0);
        QFile file(archive);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        const qsizetype at = bytes.indexOf("SECOND-ENTRY-CONTENT");
        QVERIFY(at > 0);
        // One byte changes and the length stays the same, so offsets and directory remain valid.
        // The archive opens normally, and the fault appears only when the second entry is read and
        // its checksum compared, after the first has been handled.
        bytes[at] = 'X';
        // readAll left the position at the end, so without going back to 0 the bytes would be
        // appended.
        QVERIFY(file.seek(0) && file.write(bytes) == bytes.size());
        file.close();

        const QString target = dir.filePath(QStringLiteral("target"));
        QVERIFY(QDir().mkpath(target));
        QVERIFY(WriteFile(target + QStringLiteral("/kept.txt"), "kept"));
        QCOMPARE(ZipWrap().ZipExtract(W(archive).c_str(), W(target).c_str()), 0);
        QStringList left;
        // Hidden files and folders are listed too, so a leftover temporary file or the empty
        // folders "a" and "b" would also fail the check.
        QDirIterator it(target, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            left << QDir(target).relativeFilePath(it.next());
        QCOMPARE(left, QStringList{QStringLiteral("kept.txt")});
        // A folder the run made for itself goes too.
        const QString fresh = dir.filePath(QStringLiteral("fresh"));
        QCOMPARE(ZipWrap().ZipExtract(W(archive).c_str(), W(fresh).c_str()), 0);
        QVERIFY(!QFileInfo::exists(fresh));
    }

    void zipDoesNotFollowLinkedFolders() {
        QTemporaryDir dir;
        const QString outside = dir.filePath(QStringLiteral("outside"));
        QVERIFY(QDir().mkpath(outside));
        const QString target = dir.filePath(QStringLiteral("target"));
        QVERIFY(QDir().mkpath(target));
        // The entry name "sub/x" has nothing suspicious in it. Only the link already lying in the
        // target would lead the file outside, so checking names alone is not enough.
        QVERIFY(QFile::link(outside, target + QStringLiteral("/sub")));
        int err = 0;
        const QString archive = dir.filePath(QStringLiteral("a.zip"));
        zip_t* za = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        QVERIFY(za);
        static const char data[] = "x";
        zip_file_add(za, "sub/x", zip_source_buffer(za, data, 1, 0), 0);
        QCOMPARE(zip_close(za), 0);
        QCOMPARE(ZipWrap().ZipExtract(W(archive).c_str(), W(target).c_str()), 0);
        QVERIFY(!QFileInfo::exists(outside + QStringLiteral("/x")));
    }

    void autoStartEntry() {
        // The folder ends in a slash, to which the program name is joined directly. The space in
        // it forces quotes around the program in the Exec line, while the argument needs none.
        g_AppDirPath = QStringLiteral("/opt/kiv client/");
        const QString entry = m_home.filePath(QStringLiteral(".config/autostart/kiv.desktop"));
        QCOMPARE(AutoStart::EntryPath(QStringLiteral("KIV")), entry);
        QVERIFY(WriteAutoStartRunKey());
        const QString text = QString::fromUtf8(ReadFile(entry));
        QVERIFY2(text.contains(QStringLiteral("\nExec=\"/opt/kiv client/KIV\" /autoStart\n")), qPrintable(text));
        QVERIFY(text.startsWith(QStringLiteral("[Desktop Entry]\n")));
        QVERIFY(text.contains(QStringLiteral("\nType=Application\n")));
        QVERIFY(WriteAutoStartRunKey()); // writing again replaces it
        QVERIFY(DeleteAutoStartRunKey());
        QVERIFY(!QFileInfo::exists(entry));
        // Removing an absent entry counts as success, so a caller need not check first whether one
        // exists.
        QVERIFY(DeleteAutoStartRunKey()); // nothing left to remove
    }

    void autoStartReportsFailure() {
        g_AppDirPath = QStringLiteral("/opt/kiv/");
        const QString folder = m_home.filePath(QStringLiteral(".config/autostart"));
        QVERIFY(QDir(folder).removeRecursively());
        // A file where the folder belongs: the entry cannot be written.
        QVERIFY(WriteFile(folder, "in the way"));
        QVERIFY(!WriteAutoStartRunKey());
        // The blocking file has to go before a folder of the same name can be made for the next
        // case.
        QVERIFY(QFile::remove(folder));
        // A folder where the entry belongs: it cannot be removed.
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/kiv.desktop/inner")));
        QVERIFY(!DeleteAutoStartRunKey());
        QVERIFY(QDir(folder).removeRecursively());
        // Without the application folder there is no program to start.
        g_AppDirPath.clear();
        QVERIFY(!WriteAutoStartRunKey());
        QVERIFY(!AutoStart::Exists(QStringLiteral("KIV")));
    }

    void autoStartExecQuoting() {
        QCOMPARE(AutoStart::ExecLine(QStringLiteral("/opt/kiv/KIV"), {QStringLiteral("/autoStart")}),
                 QStringLiteral("/opt/kiv/KIV /autoStart"));
        // Two rules of the desktop entry format apply in turn. Inside quotes, a quote or dollar
        // sign gets a backslash, and the value as a whole then has its backslashes doubled, so
        // each of them ends up behind two. A percent sign marks a field code and is therefore
        // doubled: 100% becomes 100%%.
        QCOMPARE(AutoStart::ExecLine(QStringLiteral("/opt/a \"b\"$/KIV"), {QStringLiteral("100%")}),
                 QStringLiteral("\"/opt/a \\\\\"b\\\\\"\\\\$/KIV\" 100%%"));
    }
};

QTEST_GUILESS_MAIN(TestCatalogueFiles)
#include "tst_files.moc"
