/*
 * Drives Ue4PackageBuilder against small projects written to disk and checks what it finds,
 * stages, zips or refuses. A test lays out .uasset files in a temporary work folder, then calls
 * either CollectReferencedAssets, to look at the reference map alone, or Build, to look at the
 * error text and at what lies below vr_tmp. The work folder lasts for the whole run, so project
 * folders carry a running number or a name of their own, while vr_tmp is emptied after each test.
 * Checks that no staging folder is left depend on that emptying.
 */
#include "PathGlobals.h"
#include "TestFiles.h"
#include "TestHome.h"
#include "Ue4AssetFixture.h"
#include "Ue4PackageBuilder.h"
#include "Ue4ProjectFixture.h"
#include "ZipLayer.h"
#include "ZipWrap.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <json/reader.h>

namespace {

// package path below "Content" -> (references, texture)
using Packages = QMap<QString, QPair<QStringList, bool>>;

// Turns the map into one line that a data row can spell out, for example "/Mats/M_Base:mat
// /Textures/T_Wall:tex". The expected strings list the keys in ascending order, so the comparison
// depends on the map iterating in that order.
QString Flags(const ReferencedAssetMap& map) {
    QStringList out;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it)
        out << it.key() + (it.value().isTexture ? QStringLiteral(":tex") : QStringLiteral(":mat"));
    return out.join(QLatin1Char(' '));
}

// The false argument tells the reader not to collect JSON comments. The parse result is not looked
// at here, so a manifest that does not parse shows up in the caller's comparison.
Json::Value ReadManifest(const QString& path) {
    Json::Value manifest;
    Json::Reader().parse(ReadAll(path).toStdString(), manifest, false);
    return manifest;
}

} // namespace

class TestUe4Package : public QObject {
    Q_OBJECT
    TemporaryHome m_home;
    // Holds the projects, the unpacked zips and the folders outside a project for the whole run;
    // cleanup() leaves it alone.
    QTemporaryDir m_work;
    // Raised before use, so the first number handed out is 1. Data-driven tests put it in their
    // folder names, which keeps one row from seeing the files of another.
    int m_projects = 0;

    // Nothing is put between the two parts, so g_UserDataPath has to end in a slash.
    QString vrTmp() const { return g_UserDataPath + QStringLiteral("vr_tmp/"); }

    // Keys begin with a slash and carry no suffix: in the first project "/Mats/M_Wall" becomes
    // "p1/Content/Mats/M_Wall.uasset" below the work folder. The returned content root has no
    // trailing slash, as the keys and the builder's map paths bring their own.
    QString NewProject(const Packages& packages) {
        const QString content = m_work.filePath(QStringLiteral("p%1/Content").arg(++m_projects));
        for (auto it = packages.constBegin(); it != packages.constEnd(); ++it)
            WriteFile(content + it.key() + QStringLiteral(".uasset"),
                      SyntheticUasset(it.value().first, it.value().second));
        return content;
    }

    // Leaves materialPackage at its default, whereas the model test sets it to false. Tests change
    // a single field of the result, or the files behind it, to provoke one refusal.
    Ue4PackageInput MaterialInput(const Ue4ProjectFixture& project) const {
        Ue4PackageInput input;
        input.thumbnail = project.thumbnail();
        input.mainFile = project.material();
        input.icon = project.icon();
        input.description = project.description();
        input.version = QStringLiteral("4.8.x");
        input.kindText = QStringLiteral("7");
        return input;
    }

private slots:
    // Both temporary folders are checked before the home is entered, so a failed creation stops
    // the run before a test writes anything.
    void initTestCase() {
        QVERIFY(m_home.isValid());
        QVERIFY(m_work.isValid());
        m_home.Enter();
    }

    // Qt Test calls this after every test function and every data row, also when a check has
    // failed and returned early. The zip layer is therefore switched on again here and not at the
    // end of the test that switched it off.
    void cleanup() {
        ZipLayer::SetAvailable(true);
        QDir(vrTmp()).removeRecursively();
    }

    // What the scan of the main package finds, and how each reference is marked.
    void referencesAndFlags_data() {
        // The map holds the packages that exist on disk; a reference to a path that is not a key
        // points to a missing file.
        QTest::addColumn<Packages>("packages");
        QTest::addColumn<QString>("expected");
        const QString main = QStringLiteral("/Mats/M_Wall");
        QTest::newRow("no reference") << Packages{{main, {{}, false}}} << "";
        // A package's name table can hold its own name. The starting package is not reported for
        // naming itself.
        QTest::newRow("own name only") << Packages{{main, {{"/Game/Mats/M_Wall"}, false}}} << "";
        // T_Wall is first reached from a material, yet ends as ":tex" because its own package,
        // once read, says that it is a texture.
        QTest::newRow("a texture reached marks itself")
            << Packages{{main, {{"/Game/Mats/M_Wall", "/Game/Textures/T_Wall"}, false}},
                        {"/Textures/T_Wall", {{"/Game/Textures/T_Wall"}, true}}}
            << "/Textures/T_Wall:tex";
        // T_Gone has no file, but the scan still lists it. A missing file is an error only when
        // the package is built, as unstageablePackagesRefused() checks.
        QTest::newRow("an unreadable texture keeps the flag of its referrer")
            << Packages{{main, {{"/Game/Textures/T_Gone"}, false}}} << "/Textures/T_Gone:mat";
        // M_Wall appears in the result here, unlike in the "own name only" row, because another
        // package, M_Base, refers to it.
        QTest::newRow("a cycle of two packages ends")
            << Packages{{main, {{"/Game/Mats/M_Base"}, false}},
                        {"/Mats/M_Base", {{"/Game/Mats/M_Wall"}, false}}}
            << "/Mats/M_Base:mat /Mats/M_Wall:mat";
        // T_Wall is reached from M_Wall and again from M_Base, both materials. The second arrival
        // must not turn the mark back to ":mat".
        QTest::newRow("a texture reached twice stays a texture")
            << Packages{{main, {{"/Game/Textures/T_Wall", "/Game/Mats/M_Base"}, false}},
                        {"/Mats/M_Base", {{"/Game/Textures/T_Wall"}, false}},
                        {"/Textures/T_Wall", {{"/Game/Textures/T_Wall"}, true}}}
            << "/Mats/M_Base:mat /Textures/T_Wall:tex";
        // T_Detail has no file to say what it is, so it takes the mark of T_Wall, the texture that
        // refers to it.
        QTest::newRow("a texture's references count as textures")
            << Packages{{main, {{"/Game/Textures/T_Wall"}, false}},
                        {"/Textures/T_Wall", {{"/Game/Textures/T_Wall", "/Game/Textures/T_Detail"}, true}}}
            << "/Textures/T_Detail:tex /Textures/T_Wall:tex";
    }
    // The scan is given the main file with its suffix, while the map's keys come back without one.
    // None of these rows leaves the content root, so the list of refused references has to stay
    // empty.
    void referencesAndFlags() {
        QFETCH(Packages, packages);
        QFETCH(QString, expected);
        const QString content = NewProject(packages);
        Ue4PackageBuilder builder(g_UserDataPath);
        ReferencedAssetMap map;
        builder.CollectReferencedAssets(content, QStringLiteral("/Mats/M_Wall.uasset"), map);
        QCOMPARE(Flags(map), expected);
        QVERIFY(builder.GetRefusedReferences().isEmpty());
    }

    // A chain of references far deeper than a thread's stack could follow by nesting: every link of it is
    // found, the texture at its end marked as one.
    void longReferenceChainIsWalkedToItsEnd() {
        constexpr int kChain = 40000;
        const QString content = m_work.filePath(QStringLiteral("chain/Content"));
        // The folder is made once up front, since QFile::open() creates a file but not the folders
        // above it.
        QVERIFY(QDir().mkpath(content + QStringLiteral("/C")));
        for (int i = 0; i < kChain; ++i) {
            // The last one is a texture whose name table names itself.
            const QByteArray bytes = i + 1 < kChain
                                         ? SyntheticUasset({QStringLiteral("/Game/C/P%1").arg(i + 1)})
                                         : SyntheticUasset({QStringLiteral("/Game/C/P%1").arg(i)}, true);
            QFile file(content + QStringLiteral("/C/P%1.uasset").arg(i));
            // The file is closed when it goes out of scope at the end of the pass, so the 40000
            // files are not open together.
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        }
        Ue4PackageBuilder builder(g_UserDataPath);
        ReferencedAssetMap map;
        builder.CollectReferencedAssets(content, QStringLiteral("/C/P0.uasset"), map);
        // The files are P0 to P39999. P0 is the start and nothing refers to it, which leaves 39999
        // entries.
        QCOMPARE(map.size(), kChain - 1);
        // The texture mark at the far end must not travel back up to the packages that lead there.
        QVERIFY(!map.value(QStringLiteral("/C/P1")).isTexture);
        const ReferencedAssetRecord last = map.value(QStringLiteral("/C/P%1").arg(kChain - 1));
        // The recorded path is the content root plus the key, still without ".uasset".
        QCOMPARE(last.path, content + QStringLiteral("/C/P%1").arg(kChain - 1));
        QVERIFY(last.isTexture);
        QVERIFY(builder.GetRefusedReferences().isEmpty());
    }

    // Links among what a model package takes: one that leads out of the folder being packed (the content
    // root, or the combo file's folder) refuses the run, naming it, before anything is copied; one that
    // stays inside is packed as the file it points to.
    void linksInAModelPackage_data() {
        QTest::addColumn<QString>("link");   // below the project folder
        QTest::addColumn<QString>("target"); // below the project folder, or "/..." below the outside folder
        QTest::addColumn<QString>("packed"); // the zip entry that holds the target's content; empty: refused
        QTest::newRow("mesh links out")
            << "Content/Meshes/SM_Chair.uasset" << "/SM_Chair.uasset" << QString();
        QTest::newRow("icon links out") << "Content/Mats/M_Wall_Icon.uasset" << "/icon.uasset" << QString();
        // The combo file itself is fine in this row. The link is a neighbour in its folder, and
        // the whole folder is packed along with it.
        QTest::newRow("combo file links out") << "combo/id_rsa" << "/id_rsa" << QString();
        QTest::newRow("combo folder links out") << "combo/keys" << "/" << QString();
        QTest::newRow("combo link deep below") << "combo/sub/deeper/id_rsa" << "/id_rsa" << QString();
        // The target is inside the project but outside the combo folder, and the combo folder is
        // the limit for what is packed from there. The row is therefore refused.
        QTest::newRow("combo link to the content beside it") << "combo/Content" << "Content" << QString();
        // The entry keeps the link's place and name below "combo_files", while its bytes are those
        // of combo.txt.
        QTest::newRow("combo link inside")
            << "combo/sub/copy.txt" << "combo/combo.txt" << "combo_files/sub/copy.txt";
        // The mesh goes to the top of the zip under the link's own name; the "Kept" folder of its
        // target does not show.
        QTest::newRow("mesh links inside the content root")
            << "Content/Meshes/SM_Chair.uasset" << "Content/Kept/SM_Chair.uasset" << "SM_Chair.uasset";
    }
    void linksInAModelPackage() {
        QFETCH(QString, link);
        QFETCH(QString, target);
        QFETCH(QString, packed);
        Ue4ProjectFixture project;
        QVERIFY(project.Make(m_work.filePath(QStringLiteral("links%1").arg(++m_projects))));
        const QString outside = m_work.filePath(QStringLiteral("private%1").arg(m_projects));
        // The bytes begin as a proper package, so a link to them is not refused merely for
        // unreadable content. The text at the end is the marker searched for in the zip below.
        const QByteArray secret = SyntheticUasset({QStringLiteral("/Game/Meshes/SM_Chair")}) + "private key";
        for (const char* name : {"/id_rsa", "/SM_Chair.uasset", "/icon.uasset"})
            QVERIFY(WriteFile(outside + QLatin1String(name), secret));
        QVERIFY(WriteFile(project.folder + QStringLiteral("/combo/combo.txt"), "combo list"));
        QVERIFY(WriteFile(project.content() + QStringLiteral("/Kept/SM_Chair.uasset"),
                          SyntheticUasset({QStringLiteral("/Game/Meshes/SM_Chair")})));
        const QString linkPath = project.folder + QLatin1Char('/') + link;
        // QFile::link() does not replace an existing file, and the fixture already has a mesh and
        // an icon at these places. In the rows where nothing is there yet the removal fails, which
        // does no harm.
        QFile::remove(linkPath);
        QDir().mkpath(QFileInfo(linkPath).path());
        // A target of "/id_rsa" means the file in the outside folder and "/" that folder itself,
        // while "combo/combo.txt" is taken from the project folder.
        const QString targetPath =
            target.startsWith(QLatin1Char('/')) ? outside + target : project.folder + QLatin1Char('/') + target;
        QVERIFY(QFile::link(targetPath, linkPath));

        Ue4PackageInput input;
        input.materialPackage = false;
        input.thumbnail = project.thumbnail();
        input.mainFile = project.mesh();
        input.icon = project.icon();
        input.version = QStringLiteral("4.8.x");
        input.kindText = QStringLiteral("combo");
        // The whole folder around this file is packed, which is how the links in the combo rows
        // come into play.
        input.comboFile = project.folder + QStringLiteral("/combo/combo.txt");
        Ue4PackageBuilder builder(g_UserDataPath);
        if (packed.isEmpty()) {
            QVERIFY(!builder.Build(input));
            // The error has to name the link's own path, the one a user finds in the project, and
            // not the target's.
            QVERIFY2(builder.GetError().contains(linkPath), qPrintable(builder.GetError()));
            // Either state passes: vr_tmp was not made at all, or it was made and holds nothing.
            QVERIFY(!QFileInfo::exists(vrTmp()) || QDir(vrTmp()).isEmpty());
            return;
        }
        QVERIFY2(builder.Build(input), qPrintable(builder.GetError()));
        const QString unpacked = m_work.filePath(QStringLiteral("links-unpacked%1").arg(m_projects));
        QCOMPARE(ZipWrap().ZipExtract(builder.GetZipPath().toStdWString().c_str(),
                                      unpacked.toStdWString().c_str()),
                 1);
        const QMap<QString, QByteArray> files = FileTree(unpacked);
        // ReadAll() on the target gives the plain file's bytes, so a link stored as a link would
        // not compare equal.
        QCOMPARE(files.value(packed), ReadAll(targetPath));
        for (const QByteArray& content : files)
            QVERIFY(!content.contains("private key"));
    }

    // A package whose references leave the content root, by ".." or through a link, is refused before
    // anything is copied: nothing from outside reaches a staging folder.
    void escapingReferencesRefuseThePackage_data() {
        QTest::addColumn<QString>("reference");
        QTest::newRow("dot-dot") << "/Game/../../secret/id_rsa";
        // With the doubled slash collapsed this would be the project's own T_Wall. It is refused
        // for its form, not for where it leads.
        QTest::newRow("empty segment") << "/Game//Textures/T_Wall";
        // The doubled backslashes are C++ escapes; the reference itself holds single ones.
        QTest::newRow("backslash") << "/Game/Textures\\..\\..\\secret";
        // The text of this reference looks harmless. Only following "Linked" on disk shows that it
        // ends in the outside folder, where id_rsa.uasset does exist.
        QTest::newRow("a link out of the project") << "/Game/Linked/id_rsa";
    }
    void escapingReferencesRefuseThePackage() {
        QFETCH(QString, reference);
        Ue4ProjectFixture project;
        QVERIFY(project.Make(m_work.filePath(QStringLiteral("escape%1").arg(++m_projects))));
        const QString outside = m_work.filePath(QStringLiteral("outside%1").arg(m_projects));
        QVERIFY(WriteFile(outside + QStringLiteral("/id_rsa.uasset"), "private key"));
        QVERIFY(WriteFile(project.folder + QStringLiteral("/secret/id_rsa.uasset"), "private key"));
        QVERIFY(QFile::link(outside, project.content() + QStringLiteral("/Linked")));
        // Overwrites the fixture's material. The second reference is a good one, so the comparison
        // below also shows that a bad reference does not take its neighbours with it into the
        // refused list.
        QVERIFY(WriteFile(project.material(),
                          SyntheticUasset({reference, QStringLiteral("/Game/Textures/T_Wall")})));

        Ue4PackageBuilder builder(g_UserDataPath);
        QVERIFY(!builder.Build(MaterialInput(project)));
        QCOMPARE(builder.GetRefusedReferences(), QStringList{reference});
        QVERIFY2(builder.GetError().contains(reference), qPrintable(builder.GetError()));
        QVERIFY(!QFileInfo::exists(vrTmp()) || QDir(vrTmp()).isEmpty());
    }

    // Files the flat staging folder cannot hold side by side, and files that are not there, stop the run
    // with what failed; no staging folder is left.
    void unstageablePackagesRefused_data() {
        QTest::addColumn<QStringList>("references");
        QTest::addColumn<QStringList>("named");
        // Both files exist, but in one flat folder each would have to be T_Wall.uasset.
        QTest::newRow("two references with one base name")
            << QStringList{"/Game/Textures/T_Wall", "/Game/Other/T_Wall"}
            << QStringList{"/Content/Other/T_Wall.uasset", "/Content/Textures/T_Wall.uasset"};
        QTest::newRow("a reference that does not exist")
            << QStringList{"/Game/Textures/T_Gone"} << QStringList{"/Content/Textures/T_Gone.uasset"};
        // The clash is with the icon chosen in the form, which is not a reference at all; the two
        // kinds of file share one folder.
        QTest::newRow("a reference named like the icon")
            << QStringList{"/Game/Icons/M_Wall_Icon"}
            << QStringList{"/Content/Icons/M_Wall_Icon.uasset", "/Content/Mats/M_Wall_Icon.uasset"};
    }
    void unstageablePackagesRefused() {
        QFETCH(QStringList, references);
        QFETCH(QStringList, named);
        Ue4ProjectFixture project;
        QVERIFY(project.Make(m_work.filePath(QStringLiteral("flat%1").arg(++m_projects))));
        // This file and the next are written for all rows, so the rows differ only in what the
        // material refers to.
        QVERIFY(
            WriteFile(project.content() + QStringLiteral("/Other/T_Wall.uasset"), SyntheticUasset({}, true)));
        QVERIFY(
            WriteFile(project.content() + QStringLiteral("/Icons/M_Wall_Icon.uasset"), SyntheticUasset({})));
        QVERIFY(WriteFile(project.material(), SyntheticUasset(references)));

        Ue4PackageBuilder builder(g_UserDataPath);
        QVERIFY(!builder.Build(MaterialInput(project)));
        // For a clash the message must give both full paths, so that the user can tell which two
        // files collide.
        for (const QString& path : named)
            QVERIFY2(builder.GetError().contains(project.folder + path), qPrintable(builder.GetError()));
        QVERIFY(!QFileInfo::exists(vrTmp()) || QDir(vrTmp()).isEmpty());
    }

    // Only the main file is moved away; thumbnail, icon and description still come from a complete
    // project. With no "Content" folder above it there is no root to which "/Game/..." could be
    // mapped.
    void mainFileOutsideAContentFolderRefused() {
        const QString loose = m_work.filePath(QStringLiteral("loose/M_Wall.uasset"));
        QVERIFY(WriteFile(loose, SyntheticUasset({QStringLiteral("/Game/Textures/T_Wall")})));
        Ue4ProjectFixture project;
        QVERIFY(project.Make(m_work.filePath(QStringLiteral("loose-project"))));
        Ue4PackageInput input = MaterialInput(project);
        input.mainFile = loose;
        Ue4PackageBuilder builder(g_UserDataPath);
        QVERIFY(!builder.Build(input));
        QVERIFY(builder.GetError().contains(loose));
    }

    // A run never shares a folder with an earlier one: taken seconds are skipped, and the manifest's id is
    // the second the folder is named after. The zip holds the folder's content at its top.
    void stagingFolderIsNewAndZipHoldsItsContent() {
        Ue4ProjectFixture project;
        QVERIFY(project.Make(m_work.filePath(QStringLiteral("fresh"))));
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        // Occupies four seconds in advance: if now is 1000, the folders 1000 to 1003 exist and the
        // builder has to arrive at 1004 or later.
        for (qint64 t = now; t < now + 4; ++t)
            QVERIFY(WriteFile(vrTmp() + QString::number(t) + QStringLiteral("/stale.uasset"), "old run"));

        Ue4PackageBuilder builder(g_UserDataPath);
        QVERIFY2(builder.Build(MaterialInput(project)), qPrintable(builder.GetError()));
        const qint64 t = builder.GetSeconds();
        QVERIFY(t >= now + 4);
        const QString staging = vrTmp() + QString::number(t) + QLatin1Char('/');
        QCOMPARE(builder.GetStagingFolder(), staging);
        QCOMPARE(builder.GetZipPath(), vrTmp() + QString::number(t) + QStringLiteral(".zip"));
        QCOMPARE(builder.GetThumbnailCopy(), vrTmp() + QString::number(t) + QStringLiteral(".png"));
        QCOMPARE(ReadAll(builder.GetThumbnailCopy()), ReadAll(project.thumbnail()));
        QStringList staged = QDir(staging).entryList(QDir::Files);
        staged.sort();
        // The sort goes by character code, so "." comes before "_", capitals before small letters,
        // and the Chinese name last. The five files are the material, its icon, the referenced
        // texture, the manifest and the description.
        QCOMPARE(staged, (QStringList{"M_Wall.uasset", "M_Wall_Icon.uasset", "T_Wall.uasset", "desc.txt",
                                      QStringLiteral("墙面说明.uasset")}));
        QCOMPARE(ReadManifest(staging + QStringLiteral("desc.txt"))[0]["id"].asUInt(), quint32(t));

        const QString unpacked = m_work.filePath(QStringLiteral("unpacked"));
        QCOMPARE(ZipWrap().ZipExtract(builder.GetZipPath().toStdWString().c_str(),
                                      unpacked.toStdWString().c_str()),
                 1);
        // Equal trees also mean that the zip has no enclosing folder named after the second.
        QCOMPARE(FileTree(unpacked), FileTree(staging));
    }

    // A zip that cannot be written ends the run as failed, with nothing left of it.
    void failedZipLeavesNothing() {
        Ue4ProjectFixture project;
        QVERIFY(project.Make(m_work.filePath(QStringLiteral("nozip"))));
        // Stays off until cleanup() turns it on again, even if a check below fails.
        ZipLayer::SetAvailable(false);
        Ue4PackageBuilder builder(g_UserDataPath);
        QVERIFY(!builder.Build(MaterialInput(project)));
        // The prefix shows that the run got as far as the zip and did not fail at an earlier step.
        QVERIFY2(builder.GetError().startsWith(QStringLiteral("压缩失败")), qPrintable(builder.GetError()));
        // Covers the staging folder, the thumbnail copy and any partial zip in one check.
        QVERIFY(QDir(vrTmp()).isEmpty());
    }
};

// The builder needs no widgets, so a plain core application without a display is enough.
QTEST_GUILESS_MAIN(TestUe4Package)
#include "tst_ue4_package.moc"
