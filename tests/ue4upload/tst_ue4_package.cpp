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

QString Flags(const ReferencedAssetMap& map) {
    QStringList out;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it)
        out << it.key() + (it.value().isTexture ? QStringLiteral(":tex") : QStringLiteral(":mat"));
    return out.join(QLatin1Char(' '));
}

Json::Value ReadManifest(const QString& path) {
    Json::Value manifest;
    Json::Reader().parse(ReadAll(path).toStdString(), manifest, false);
    return manifest;
}

} // namespace

class TestUe4Package : public QObject {
    Q_OBJECT
    TemporaryHome m_home;
    QTemporaryDir m_work;
    int m_projects = 0;

    QString vrTmp() const { return g_UserDataPath + QStringLiteral("vr_tmp/"); }

    QString NewProject(const Packages& packages) {
        const QString content = m_work.filePath(QStringLiteral("p%1/Content").arg(++m_projects));
        for (auto it = packages.constBegin(); it != packages.constEnd(); ++it)
            WriteFile(content + it.key() + QStringLiteral(".uasset"),
                      SyntheticUasset(it.value().first, it.value().second));
        return content;
    }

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
    void initTestCase() {
        QVERIFY(m_home.isValid());
        QVERIFY(m_work.isValid());
        m_home.Enter();
    }

    void cleanup() {
        ZipLayer::SetAvailable(true);
        QDir(vrTmp()).removeRecursively();
    }

    // What the scan of the main package finds, and how each reference is marked.
    void referencesAndFlags_data() {
        QTest::addColumn<Packages>("packages");
        QTest::addColumn<QString>("expected");
        const QString main = QStringLiteral("/Mats/M_Wall");
        QTest::newRow("no reference") << Packages{{main, {{}, false}}} << "";
        QTest::newRow("own name only") << Packages{{main, {{"/Game/Mats/M_Wall"}, false}}} << "";
        QTest::newRow("a texture reached marks itself")
            << Packages{{main, {{"/Game/Mats/M_Wall", "/Game/Textures/T_Wall"}, false}},
                        {"/Textures/T_Wall", {{"/Game/Textures/T_Wall"}, true}}}
            << "/Textures/T_Wall:tex";
        QTest::newRow("an unreadable texture keeps the flag of its referrer")
            << Packages{{main, {{"/Game/Textures/T_Gone"}, false}}} << "/Textures/T_Gone:mat";
        QTest::newRow("a cycle of two packages ends")
            << Packages{{main, {{"/Game/Mats/M_Base"}, false}},
                        {"/Mats/M_Base", {{"/Game/Mats/M_Wall"}, false}}}
            << "/Mats/M_Base:mat /Mats/M_Wall:mat";
        QTest::newRow("a texture reached twice stays a texture")
            << Packages{{main, {{"/Game/Textures/T_Wall", "/Game/Mats/M_Base"}, false}},
                        {"/Mats/M_Base", {{"/Game/Textures/T_Wall"}, false}},
                        {"/Textures/T_Wall", {{"/Game/Textures/T_Wall"}, true}}}
            << "/Mats/M_Base:mat /Textures/T_Wall:tex";
        QTest::newRow("a texture's references count as textures")
            << Packages{{main, {{"/Game/Textures/T_Wall"}, false}},
                        {"/Textures/T_Wall", {{"/Game/Textures/T_Wall", "/Game/Textures/T_Detail"}, true}}}
            << "/Textures/T_Detail:tex /Textures/T_Wall:tex";
    }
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

    // A package whose references leave the content root, by ".." or through a link, is refused before
    // anything is copied: nothing from outside reaches a staging folder.
    void escapingReferencesRefuseThePackage_data() {
        QTest::addColumn<QString>("reference");
        QTest::newRow("dot-dot") << "/Game/../../secret/id_rsa";
        QTest::newRow("empty segment") << "/Game//Textures/T_Wall";
        QTest::newRow("backslash") << "/Game/Textures\\..\\..\\secret";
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
        QTest::newRow("two references with one base name")
            << QStringList{"/Game/Textures/T_Wall", "/Game/Other/T_Wall"}
            << QStringList{"/Content/Other/T_Wall.uasset", "/Content/Textures/T_Wall.uasset"};
        QTest::newRow("a reference that does not exist")
            << QStringList{"/Game/Textures/T_Gone"} << QStringList{"/Content/Textures/T_Gone.uasset"};
        QTest::newRow("a reference named like the icon")
            << QStringList{"/Game/Icons/M_Wall_Icon"}
            << QStringList{"/Content/Icons/M_Wall_Icon.uasset", "/Content/Mats/M_Wall_Icon.uasset"};
    }
    void unstageablePackagesRefused() {
        QFETCH(QStringList, references);
        QFETCH(QStringList, named);
        Ue4ProjectFixture project;
        QVERIFY(project.Make(m_work.filePath(QStringLiteral("flat%1").arg(++m_projects))));
        QVERIFY(
            WriteFile(project.content() + QStringLiteral("/Other/T_Wall.uasset"), SyntheticUasset({}, true)));
        QVERIFY(
            WriteFile(project.content() + QStringLiteral("/Icons/M_Wall_Icon.uasset"), SyntheticUasset({})));
        QVERIFY(WriteFile(project.material(), SyntheticUasset(references)));

        Ue4PackageBuilder builder(g_UserDataPath);
        QVERIFY(!builder.Build(MaterialInput(project)));
        for (const QString& path : named)
            QVERIFY2(builder.GetError().contains(project.folder + path), qPrintable(builder.GetError()));
        QVERIFY(!QFileInfo::exists(vrTmp()) || QDir(vrTmp()).isEmpty());
    }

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
        QCOMPARE(staged, (QStringList{"M_Wall.uasset", "M_Wall_Icon.uasset", "T_Wall.uasset", "desc.txt",
                                      QStringLiteral("墙面说明.uasset")}));
        QCOMPARE(ReadManifest(staging + QStringLiteral("desc.txt"))[0]["id"].asUInt(), quint32(t));

        const QString unpacked = m_work.filePath(QStringLiteral("unpacked"));
        QCOMPARE(ZipWrap().ZipExtract(builder.GetZipPath().toStdWString().c_str(),
                                      unpacked.toStdWString().c_str()),
                 1);
        QCOMPARE(FileTree(unpacked), FileTree(staging));
    }

    // A zip that cannot be written ends the run as failed, with nothing left of it.
    void failedZipLeavesNothing() {
        Ue4ProjectFixture project;
        QVERIFY(project.Make(m_work.filePath(QStringLiteral("nozip"))));
        ZipLayer::SetAvailable(false);
        Ue4PackageBuilder builder(g_UserDataPath);
        QVERIFY(!builder.Build(MaterialInput(project)));
        QVERIFY2(builder.GetError().startsWith(QStringLiteral("压缩失败")), qPrintable(builder.GetError()));
        QVERIFY(QDir(vrTmp()).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestUe4Package)
#include "tst_ue4_package.moc"
