#include "EndpointConstants.h"
#include "FileUtility.h"
#include "FolderPaths.h"
#include "PathGlobals.h"
#include "ProjectFileNames.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <utility>

// Every path built from outside data, and every "does it lie inside" question, goes through FolderPaths.
// The hosts below are the service's: the static host carries a path of its own, as the demo's does.
class TestFolderPaths : public QObject {
    Q_OBJECT

    QTemporaryDir m_home;

    static QString Root() { return QStringLiteral("/srv/cache"); }

private slots:
    void initTestCase() {
        QVERIFY(m_home.isValid());
        qputenv("HOME", QFile::encodeName(m_home.path()));
        PathGlobals::InitUserDataPath();
        qputenv("KIV_HOST_STATIC", "http://static.test/s");
        qputenv("KIV_HOST_IMAGES", "http://img.test");
        qputenv("KIV_HOST_MASTER_IMG", "http://master.test");
        EndpointConstants::Reload();
    }

    // What a service address or a relative path becomes below the root: the ordinary addresses of every
    // host keep the layout the downloaders have always stored, and nothing hostile leaves the root.
    void mapsToAFileUnderTheRoot_data() {
        QTest::addColumn<bool>("address"); // a service address (LocalPathOfUrl), else a relative path
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("stored"); // below the root; empty: refused
        const QString longName = QString(300, QLatin1Char('a')) + QStringLiteral(".skp");

        // Ordinary addresses: the stored layout.
        QTest::newRow("master image, dated") << true << "http://master.test/x/abc/2020/01/02/p.jpg"
                                             << "abc/2020/01/02/p.jpg";
        QTest::newRow("master image, other") << true << "http://master.test/a/b.jpg" << "a/b.jpg";
        QTest::newRow("image host") << true << "http://img.test/group1/M00/00/01/p.jpg"
                                    << "group1/M00/00/01/p.jpg";
        QTest::newRow("static, stamped") << true << "http://static.test/s/upload/20200102AB/03/04/p.png"
                                         << "upload/20200102AB/03/04/p.png";
        QTest::newRow("static, model file") << true << "http://static.test/s/client/m/7.skp" << "client/m/7.skp";
        QTest::newRow("client upload folder") << true << QString::fromStdString(URL_CLIENT_UPLOAD) + "a 椅.png"
                                              << "client/upload/a 椅.png";
        QTest::newRow("stamped, on any host") << true << "http://cdn.test/abc/20200102AB/03/04/p.png"
                                              << "abc/20200102AB/03/04/p.png";
        QTest::newRow("relative address") << true << "/client/m/7.skp" << "client/m/7.skp";
        QTest::newRow("doubled slash") << true << "http://static.test/s/a//b.png" << "a/b.png";
        QTest::newRow("dots inside names") << true << "http://static.test/s/a/..b/c..png" << "a/..b/c..png";
        // A host none of the service's: below its name, whoever stores or looks for it.
        QTest::newRow("other host") << true << "http://cdn.test/m/7.skp" << "cdn.test/m/7.skp";
        QTest::newRow("other host, user and port") << true << "https://u:p@CDN.test:8080/m/7.skp?v=1"
                                                   << "CDN.test/m/7.skp?v=1";

        // Hostile addresses.
        QTest::newRow("address: ../") << true << "http://static.test/s/a/../../../etc/p.png" << "";
        QTest::newRow("address: %2e%2e") << true << "http://static.test/s/%2e%2e/%2E%2E/p.png" << "";
        QTest::newRow("address: ..%2f") << true << "http://static.test/s/..%2f..%2fp.png" << "";
        QTest::newRow("address: file:") << true << "file:///etc/hostname" << "";
        QTest::newRow("address: other scheme") << true << "ftp://cdn.test/m/7.skp" << "";
        QTest::newRow("address: backslashes") << true << "http://static.test/s/a\\..\\..\\p.png" << "";
        QTest::newRow("address: 300-character name") << true << "http://static.test/s/m/" + longName << "";
        QTest::newRow("address: the folder itself") << true << "http://static.test/s/" << "";
        QTest::newRow("address: other host, ../") << true << "http://cdn.test/../../p.png" << "";
        QTest::newRow("address: empty") << true << "" << "";
        // Leading slashes of an address are not a way out: it lands inside.
        QTest::newRow("address: bare absolute path") << true << "/etc/hostname" << "etc/hostname";
        QTest::newRow("address: //tmp/x") << true << "//tmp/x" << "tmp/x";

        // Relative paths (plug-in notices, project listings, the downloaders' own names).
        QTest::newRow("inside") << false << "a/b.png" << "a/b.png";
        QTest::newRow("doubled slash, relative") << false << "a//b.png" << "a/b.png";
        QTest::newRow("../") << false << "../b.png" << "";
        QTest::newRow("up and back") << false << "a/../b.png" << "";
        QTest::newRow("sibling with the same prefix") << false << "../cache2/b.png" << "";
        QTest::newRow("%2e%2e") << false << "%2e%2e/%2e%2e/b.png" << "";
        QTest::newRow("..%2f") << false << "..%2f..%2fb.png" << "";
        QTest::newRow("file:") << false << "file:///etc/hostname" << "";
        QTest::newRow("drive") << false << "C:/x.png" << "";
        QTest::newRow("bare absolute path") << false << "/etc/hostname" << "";
        QTest::newRow("//tmp/x") << false << "//tmp/x" << "";
        QTest::newRow("backslashes") << false << "..\\..\\x.png" << "";
        QTest::newRow("300-character name") << false << "m/" + longName << "";
        QTest::newRow("NUL") << false << QStringLiteral("a") + QChar(u'\0') + QStringLiteral("/b") << "";
        QTest::newRow("the folder itself") << false << "." << "";
        QTest::newRow("empty") << false << "" << "";
    }
    void mapsToAFileUnderTheRoot() {
        QFETCH(bool, address);
        QFETCH(QString, input);
        QFETCH(QString, stored);
        const QString path = address ? LocalPathOfUrl(Root() + QLatin1Char('/'), input)
                                     : LocalPathUnderRoot(Root(), input);
        QCOMPARE(path, stored.isEmpty() ? QString() : Root() + QLatin1Char('/') + stored);
    }

    // Whether an existing path is a folder or lies inside it, with links resolved: a fixture folder R with a
    // link inside it that points out, one that points back in, and one that leads nowhere.
    void liesInsideAFolder_data() {
        QTest::addColumn<QString>("path");   // below the fixture; "*" alone: the empty text
        QTest::addColumn<QString>("folder"); // below the fixture
        QTest::addColumn<bool>("inside");
        QTest::newRow("the folder itself") << "R" << "R" << true;
        QTest::newRow("the folder with a slash") << "R/" << "R" << true;
        QTest::newRow("a file inside") << "R/sub/f.txt" << "R" << true;
        QTest::newRow("not there yet") << "R/sub/new/f.txt" << "R" << true;
        QTest::newRow("a link inside pointing out") << "R/out" << "R" << false;
        QTest::newRow("through a link pointing out") << "R/out/f.txt" << "R" << false;
        QTest::newRow("through a link pointing in") << "R/in/f.txt" << "R" << true;
        QTest::newRow("through a link leading nowhere") << "R/dangling/f.txt" << "R" << false;
        QTest::newRow("up and back in") << "R/sub/../sub/f.txt" << "R" << true;
        QTest::newRow("up and out") << "R/sub/../../O/f.txt" << "R" << false;
        QTest::newRow(".. below what exists") << "R/new/../../O/f.txt" << "R" << false;
        QTest::newRow("sibling with the same prefix") << "R2/f.txt" << "R" << false;
        QTest::newRow("the parent") << "." << "R" << false;
        QTest::newRow("folder named through a link") << "R/sub/f.txt" << "linkToR" << true;
        QTest::newRow("folder not there yet") << "R/new/f.txt" << "R/new" << true;
        QTest::newRow("empty path") << "*" << "R" << false;
    }
    void liesInsideAFolder() {
        QFETCH(QString, path);
        QFETCH(QString, folder);
        QFETCH(bool, inside);
        QTemporaryDir fixture;
        QVERIFY(fixture.isValid());
        const QDir base(fixture.path());
        for (const char* dir : {"R/sub", "R2", "O"})
            QVERIFY(base.mkpath(QString::fromLatin1(dir)));
        for (const char* file : {"R/sub/f.txt", "R2/f.txt", "O/f.txt"}) {
            QFile f(base.filePath(QString::fromLatin1(file)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QVERIFY(QFile::link(base.filePath("O"), base.filePath("R/out")));
        QVERIFY(QFile::link(base.filePath("R/sub"), base.filePath("R/in")));
        QVERIFY(QFile::link(base.filePath("gone"), base.filePath("R/dangling")));
        QVERIFY(QFile::link(base.filePath("R"), base.filePath("linkToR")));

        const QString full = path == QLatin1String("*") ? QString() : fixture.path() + QLatin1Char('/') + path;
        QCOMPARE(IsFolderOrInside(full, base.filePath(folder)), inside);
    }

    // A name or title of the service as a file name: the bidirectional controls, which would make a name show
    // a false extension, are dropped wherever they stand, and so is every other character that shows as
    // nothing; separators, their look-alikes and control characters become "_"; everything else, Arabic and
    // Hebrew letters too, stays. The team projects' folder names take the same rule, and a title of nothing
    // but controls gives the id there.
    void fileNameOfServiceText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("projectSegment");
        QTest::newRow("ordinary") << QStringLiteral("椅子 chair-2.0") << QStringLiteral("椅子 chair-2.0")
                                  << QStringLiteral("椅子 chair-2.0");
        QTest::newRow("right-to-left override")
            << QStringLiteral("photo\u202Egpj.exe") << QStringLiteral("photogpj.exe")
            << QStringLiteral("photogpj.exe");
        QTest::newRow("every control") << QStringLiteral("a\u200Eb\u200Fc\u202Ad\u202Be\u202Cf\u202Dg\u202Eh"
                                                         "\u2066i\u2067j\u2068k\u2069l\u061Cm")
                                       << QStringLiteral("abcdefghijklm") << QStringLiteral("abcdefghijklm");
        QTest::newRow("only controls")
            << QStringLiteral("\u202E\u2066\u200F") << QString() << QStringLiteral("7");
        // A name that shows otherwise than it is: characters that show as nothing go, look-alike slashes and
        // dots become "_", and a run of blanks shows as the one blank it looks like.
        QTest::newRow("zero-width space")
            << QStringLiteral("so\u200Bfa") << QStringLiteral("sofa") << QStringLiteral("sofa");
        QTest::newRow("byte-order mark")
            << QStringLiteral("\uFEFFsofa") << QStringLiteral("sofa") << QStringLiteral("sofa");
        QTest::newRow("soft hyphen") << QStringLiteral("so\u00ADfa") << QStringLiteral("sofa")
                                     << QStringLiteral("sofa");
        QTest::newRow("joiners and word joiner") << QStringLiteral("a\u200Cb\u200Dc\u2060d\u206Ae")
                                                 << QStringLiteral("abcde") << QStringLiteral("abcde");
        QTest::newRow("Hangul fillers") << QStringLiteral("a\u3164b\uFFA0c\u115Fd\u1160e")
                                        << QStringLiteral("abcde") << QStringLiteral("abcde");
        QTest::newRow("braille blank") << QStringLiteral("photo\u2800\u2800.exe")
                                       << QStringLiteral("photo.exe") << QStringLiteral("photo.exe");
        QTest::newRow("tag characters")
            << QStringLiteral("sofa") + QString::fromUcs4(U"\U000E0065\U000E0078\U000E0065\U000E007F")
            << QStringLiteral("sofa") << QStringLiteral("sofa");
        QTest::newRow("variation selectors") << QStringLiteral("a\uFE0Fb") + QString::fromUcs4(U"\U000E0100")
                                             << QStringLiteral("ab") << QStringLiteral("ab");
        QTest::newRow("one-dot leader")
            << QStringLiteral("photo\u2024jpg") << QStringLiteral("photo_jpg") << QStringLiteral("photo_jpg");
        QTest::newRow("fullwidth and small full stops")
            << QStringLiteral("a\uFF0Eb\uFE52c") << QStringLiteral("a_b_c") << QStringLiteral("a_b_c");
        QTest::newRow("look-alike slashes") << QStringLiteral("a\uFF0Fb\u2215c\u2044d\uFF3Ce\u29F8f")
                                            << QStringLiteral("a_b_c_d_e_f") << QStringLiteral("a_b_c_d_e_f");
        QTest::newRow("a long run of ideographic spaces")
            << QStringLiteral("photo.jpg") + QString(200, QChar(0x3000)) + QStringLiteral("x")
            << QStringLiteral("photo.jpg\u3000x") << QStringLiteral("photo.jpg\u3000x");
        QTest::newRow("a run of spaces of every width") << QStringLiteral("a \u00A0\u2003\u202F\u3000 b")
                                                        << QStringLiteral("a b") << QStringLiteral("a b");
        QTest::newRow("spaces around a dropped character")
            << QStringLiteral("a \u200B b") << QStringLiteral("a b") << QStringLiteral("a b");
        QTest::newRow("line and paragraph separators")
            << QStringLiteral("a\u2028b\u2029c") << QStringLiteral("a b c") << QStringLiteral("a b c");
        QTest::newRow("C1 control") << QStringLiteral("a\u0085b\u009Bc") << QStringLiteral("a_b_c")
                                    << QStringLiteral("a_b_c");
        QTest::newRow("only invisible characters")
            << QStringLiteral("\u200B\uFEFF\u3164\u2800") << QString() << QStringLiteral("7");
        // Names as people write them stay as they are.
        QTest::newRow("Chinese with an ideographic space and punctuation")
            << QStringLiteral("现代\u3000沙发：布艺·三人（灰色）。")
            << QStringLiteral("现代\u3000沙发：布艺·三人（灰色）。")
            << QStringLiteral("现代\u3000沙发：布艺·三人（灰色）。");
        QTest::newRow("dots and spaces in the middle")
            << QStringLiteral("Chair v2.1 final.draft") << QStringLiteral("Chair v2.1 final.draft")
            << QStringLiteral("Chair v2.1 final.draft");
        QTest::newRow("emoji and accents") << QStringLiteral("Café ") + QString::fromUcs4(U"\U0001F6CB")
                                           << QStringLiteral("Café ") + QString::fromUcs4(U"\U0001F6CB")
                                           << QStringLiteral("Café ") + QString::fromUcs4(U"\U0001F6CB");
        // An emoji made of several code points stays whole: its joiners, presentation selectors and flag tags
        // go only where they join nothing.
        auto text = [](const char32_t* ucs4) { return QString::fromUcs4(ucs4); };
        const QString family = text(U"\U0001F468\u200D\U0001F469\u200D\U0001F467");
        const QString keycap = text(U"1\uFE0F\u20E3");
        const QString flag = text(U"\U0001F1E8\U0001F1F3");
        const QString england = text(U"\U0001F3F4\U000E0067\U000E0062\U000E0065\U000E006E\U000E0067\U000E007F");
        const QString heart = text(U"\u2764\uFE0F");
        const QString developer = text(U"\U0001F9D1\U0001F3FD\u200D\U0001F4BB");
        const std::pair<const char*, QString> emojis[] = {
            {"family with joiners", family}, {"keycap", keycap},      {"flag", flag},
            {"subdivision flag", england},   {"heart with selector", heart}, {"skin tone and joiner", developer}};
        for (const auto& [row, emoji] : emojis)
            QTest::newRow(row) << QStringLiteral("沙发") + emoji + QStringLiteral(".v2")
                               << QStringLiteral("沙发") + emoji + QStringLiteral(".v2")
                               << QStringLiteral("沙发") + emoji + QStringLiteral(".v2");
        QTest::newRow("joiner between an emoji and a letter")
            << text(U"\U0001F468\u200Dexe") << text(U"\U0001F468exe") << text(U"\U0001F468exe");
        QTest::newRow("joiner at the end") << text(U"a\U0001F468\u200D") << text(U"a\U0001F468")
                                          << text(U"a\U0001F468");
        QTest::newRow("joiner before a slash")
            << text(U"\U0001F468\u200D/x") << text(U"\U0001F468_x") << text(U"\U0001F468_x");
        QTest::newRow("selector after a digit that is no keycap")
            << text(U"1\uFE0Fexe") << QStringLiteral("1exe") << QStringLiteral("1exe");
        QTest::newRow("tags after a black flag that name no flag")
            << text(U"\U0001F3F4\U000E0065\U000E0078\U000E0065\U000E007F") << text(U"\U0001F3F4")
            << text(U"\U0001F3F4");
        QTest::newRow("right-to-left letters")
            << QStringLiteral("كرسي שולחן") << QStringLiteral("كرسي שולחן") << QStringLiteral("كرسي שולחן");
        QTest::newRow("separators and controls")
            << QStringLiteral("a/b\\c:d\te\x7f") << QStringLiteral("a_b_c_d_e_")
            << QStringLiteral("a_b_c_d_e_");
    }
    void fileNameOfServiceText() {
        QFETCH(QString, text);
        QFETCH(QString, name);
        QFETCH(QString, projectSegment);
        QCOMPARE(FileNameOfServiceText(text), name);
        QCOMPARE(ProjectFileNames::SafeSegment(text, 7), projectSegment);
    }
};

QTEST_GUILESS_MAIN(TestFolderPaths)
#include "tst_folder_paths.moc"
