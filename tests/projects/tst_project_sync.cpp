// Project downloads from the test service's "client/upload/" folder into local folders.
#include "OnWorker.h"
#include "ProjectsTestSupport.h"

#include "Cache_DataDriver.h"
#include "FreeSpaceVolumes.h"
#include "MyHttpDownloader.h"
#include "TransferHistory_DataDriver.h"

#include <QDir>
#include <QDirIterator>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

namespace {

// Every file below the folder, as paths relative to it.
QStringList FilesBelow(const QString& folder) {
    QStringList out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(folder).relativeFilePath(it.next());
    out.sort();
    return out;
}

} // namespace

class TestProjectSync : public ProjectServiceTest {
    Q_OBJECT
private:
    struct Project {
        int id = 0;
        int main = 0;
        int other = 0;
        int mainFile = 0;
        int otherFile = 0;
    };

    // A project with a main component and one beside it, each with a default file and its picture (and
    // the other one with an older file that is not the default).
    Project MakeProject(const QString& title, const QString& mainTitle, const QString& otherTitle) {
        Project p;
        p.id = team.addProject(title);
        const QString at = QString::number(p.id);
        p.main = team.addComponent(p.id, mainTitle, 1);
        p.other = team.addComponent(p.id, otherTitle, 0);
        p.mainFile =
            team.addFile(p.main, at + "/m.skp", "MAIN-SKP-" + at.toUtf8(), at + "/m.jpg", "MAIN-JPG", 1);
        team.addFile(p.other, at + "/old.skp", "OLD", at + "/old.jpg", "OLD-JPG", 0);
        p.otherFile =
            team.addFile(p.other, at + "/o.skp", "OTHER-SKP-" + at.toUtf8(), at + "/o.jpg", "OTHER-JPG", 1);
        return p;
    }

    QString NewFolder(const QString& name) {
        const QString folder = WorkPath(name) + "/";
        QDir().mkpath(folder);
        return folder;
    }

    // As the project page does: the project is marked as downloading once the call returned true; the mark
    // goes when the set has ended.
    // Its steps as the page takes them: the folder and the download's start on the GUI thread, the project's
    // tree from the service on a worker.
    bool SyncAndWait(int projectId) {
        const QString root = Driver()->ProjectDownloadRoot(projectId);
        if (root.isEmpty())
            return false;
        OnWorker([&] { return Driver()->ApiGetProject(projectId); });
        if (!Driver()->StartProjectDownload(projectId, root))
            return false;
        Cache_DataDriver::Instance()->AddDownloadingProject(projectId);
        return QTest::qWaitFor([=] { return !Cache_DataDriver::Instance()->IsDownloadingProject(projectId); },
                               StateWaitMs());
    }

    int StaticRequests() const {
        int count = 0;
        for (const auto& r : service.requests())
            count += r.path.startsWith("/static/client/upload/") ? 1 : 0;
        return count;
    }

private slots:
    void initTestCase() { QVERIFY(StartSignedIn()); }
    void cleanupTestCase() { StopRecording(); }
    void init() { ForgetRecordings(); }

    // The first synchronisation asks for the folder (starting in the home folder), lays the main
    // component's files at the top and the others in a folder named after it, records the folder, and the
    // next one uses it without asking; everything being in step then, it ends at once.
    void projectLayout() {
        const Project p =
            MakeProject(QStringLiteral("House"), QStringLiteral("House"), QStringLiteral("Kitchen"));
        const QString root = NewFolder(QStringLiteral("layout"));
        QString answer = root;
        answer.chop(1);
        chooser.answers
            << answer.replace(QLatin1Char('/'), QLatin1Char('\\')).replace(0, 1, QStringLiteral("/"));
        QVERIFY(SyncAndWait(p.id));

        QCOMPARE(chooser.calls,
                 QStringList{QStringLiteral("folder|选择下载目录:|") + QDir::homePath() + "|"});
        QCOMPARE(FilesBelow(root),
                 (QStringList{"House.jpg", "House.skp", "House/Kitchen.jpg", "House/Kitchen.skp"}));
        QCOMPARE(ReadAll(root + "House.skp"), "MAIN-SKP-" + QByteArray::number(p.id));
        QCOMPARE(ReadAll(root + "House/Kitchen.skp"), "OTHER-SKP-" + QByteArray::number(p.id));
        QCOMPARE(ReadAll(root + "House/Kitchen.jpg"), QByteArray("OTHER-JPG"));
        QCOMPARE(TaskTips(notifier), (QStringList{"House 项目开始同步", "项目:House完成"}));
        QString stored;
        QVERIFY(Driver()->GetProjectDownloadLocalPath(p.id, &stored));
        QCOMPARE(stored, root);
        auto folderRecords = [&] {
            QMap<int, TransferHistoryRecord> records;
            TransferHistory_DataDriver::Instance()->GetRecords(records);
            int count = 0;
            for (const TransferHistoryRecord& r : records)
                count += r.GetName() == QStringLiteral("项目:House") && r.GetLocalPath() == root &&
                         r.GetFileType() == 1;
            return count;
        };
        QCOMPARE(folderRecords(), 1);

        // In step: nothing is fetched or recorded, and the set ends at once.
        ForgetRecordings();
        QVERIFY(SyncAndWait(p.id));
        QVERIFY(chooser.calls.isEmpty());
        QCOMPARE(StaticRequests(), 0);
        QCOMPARE(TaskTips(notifier), (QStringList{"House 项目开始同步", "House 项目完成同步"}));
        QCOMPARE(folderRecords(), 1);
    }

    // A default file already in step is skipped with its picture, even when the picture is missing; a
    // stored folder that is gone is asked for again.
    void upToDateFileSkipped() {
        const Project p =
            MakeProject(QStringLiteral("Barn"), QStringLiteral("Barn"), QStringLiteral("Stall"));
        const QString root = NewFolder(QStringLiteral("uptodate"));
        QVERIFY(WriteFile(root + "Barn.skp", "MAIN-SKP-" + QByteArray::number(p.id)));
        QVERIFY(Driver()->SaveDownloadedProject(p.id, QStringLiteral("Barn"), WorkPath("gone/")));
        chooser.answers << root;
        QVERIFY(SyncAndWait(p.id));
        QCOMPARE(chooser.calls.size(), 1);
        QCOMPARE(FilesBelow(root), (QStringList{"Barn.skp", "Barn/Stall.jpg", "Barn/Stall.skp"}));
        QCOMPARE(StaticRequests(), 2);
    }

    // Titles from the service become one safe name each, and nothing lands outside the chosen folder.
    void titlesStayInside_data() {
        QTest::addColumn<QString>("mainTitle");
        QTest::addColumn<QString>("otherTitle");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("parent and separator")
            << QStringLiteral("../x") << QStringLiteral("a/b")
            << QStringList{".._x.jpg", ".._x.skp", ".._x/a_b.jpg", ".._x/a_b.skp"};
        QTest::newRow("dots and colon")
            << QStringLiteral("..") << QStringLiteral("C:\\evil")
            << QStringList{"MAIN.jpg", "MAIN.skp", "MAIN/C__evil.jpg", "MAIN/C__evil.skp"};
        QTest::newRow("ordinary Chinese")
            << QStringLiteral("住宅") << QStringLiteral("厨房 1")
            << QStringList{"住宅.jpg", "住宅.skp", "住宅/厨房 1.jpg", "住宅/厨房 1.skp"};
    }
    void titlesStayInside() {
        QFETCH(QString, mainTitle);
        QFETCH(QString, otherTitle);
        QFETCH(QStringList, files);
        const Project p = MakeProject(QStringLiteral("Titles"), mainTitle, otherTitle);
        files.replaceInStrings(QStringLiteral("MAIN"), QString::number(p.main));
        const QString outer = NewFolder(QStringLiteral("titles/") + QTest::currentDataTag());
        const QString root = NewFolder(QStringLiteral("titles/") + QTest::currentDataTag() + "/L");
        chooser.answers << root;
        QVERIFY(SyncAndWait(p.id));
        QStringList expected;
        for (const QString& f : std::as_const(files))
            expected << "L/" + f;
        expected.sort();
        QCOMPARE(FilesBelow(outer), expected);
    }

    // The set ends, and the downloading mark goes, also when its last file fails.
    void lastFileFails() {
        const Project p = MakeProject(QStringLiteral("Shed"), QStringLiteral("Shed"), QStringLiteral("Door"));
        // Each file goes in front of the ones queued before it: the smallest address comes last.
        service.setReply("/static/client/upload/" + QByteArray::number(p.id) + "/m.jpg",
                         TestService::Reply::raw("gone", "text/plain", 404));
        const QString root = NewFolder(QStringLiteral("fails"));
        chooser.answers << root;
        QSignalSpy cleared(Cache_DataDriver::Instance(),
                           &Cache_DataDriver::signal_DeleteDownloadingProjectId);
        QVERIFY(SyncAndWait(p.id));
        QCOMPARE(cleared.count(), 1);
        QCOMPARE(FilesBelow(root), (QStringList{"Shed.skp", "Shed/Door.jpg", "Shed/Door.skp"}));
        QVERIFY(TaskTips(notifier).contains(QStringLiteral("项目:Shed完成")));
        service.clearRoutes();
        team.install(service);
    }

    // A file whose record gives no size (a missing integer reads as 0) is still a model file: it may pass a
    // picture's limit, up to the model-file limit and the free space of the disk; a file past the free space
    // is stopped at the length its answer announces, and its picture still comes.
    void fileWithoutASize_data() {
        QTest::addColumn<qint64>("recordSize"); // -1: no "skp_file_size" in the record
        QTest::addColumn<qint64>("free");       // bytes free on the disk; -1: the machine's own disks
        QTest::addColumn<bool>("stored");
        QTest::newRow("no size in the record") << qint64(-1) << qint64(-1) << true;
        QTest::newRow("size 0 in the record") << qint64(0) << qint64(-1) << true;
        QTest::newRow("no size, past the free space") << qint64(-1) << qint64(20 * 1024 * 1024) << false;
    }
    void fileWithoutASize() {
        QFETCH(qint64, recordSize);
        QFETCH(qint64, free);
        QFETCH(bool, stored);
        const QByteArray bytes(int(MyHttpDownloader::kMaxPictureBytes + 8 * 1024 * 1024), 'L');
        const int id = team.addProject(QStringLiteral("Large"));
        const QString at = QStringLiteral("large%1/").arg(id);
        const int main = team.addComponent(id, QStringLiteral("Large"), 1);
        const int file = team.addFile(main, at + "l.skp", bytes, at + "l.jpg", "JPG", 1);
        team.setFileSize(file, recordSize);
        FreeSpaceVolumes volumes;
        volumes.rootFree = free;
        if (free >= 0)
            Volumes::Install(&volumes);
        auto restore = qScopeGuard([] { Volumes::Install(nullptr); });
        const QString root = NewFolder(QStringLiteral("large/") + QTest::currentDataTag());
        chooser.answers << root;
        QVERIFY(SyncAndWait(id));
        QCOMPARE(FilesBelow(root),
                 stored ? (QStringList{"Large.jpg", "Large.skp"}) : QStringList{"Large.jpg"});
        if (stored)
            QCOMPARE(QFileInfo(root + "Large.skp").size(), qint64(bytes.size()));
    }

    // Without a main component the other components' files lie at the top of the folder.
    void noMainComponent() {
        const int id = team.addProject(QStringLiteral("Loose"));
        const int part = team.addComponent(id, QStringLiteral("Part"), 0);
        team.addFile(part, "loose/p.skp", "PART", "loose/p.png", "PNG", 1);
        const QString root = NewFolder(QStringLiteral("nomain"));
        chooser.answers << root;
        QVERIFY(SyncAndWait(id));
        QCOMPARE(FilesBelow(root), (QStringList{"Part.png", "Part.skp"}));
    }

    void cancelledDialog() {
        const Project p =
            MakeProject(QStringLiteral("Never"), QStringLiteral("Never"), QStringLiteral("Ever"));
        QVERIFY(!Driver()->DownloadingProjectToLocal(p.id));
        QVERIFY(!Driver()->DownloadComponentToLocal(p.id, p.other, p.otherFile));
        QCOMPARE(chooser.calls.size(), 2);
        QCOMPARE(StaticRequests(), 0);
        QVERIFY(TaskTips(notifier).isEmpty());
    }

    // One component file is always fetched into the folder picked, also over an identical copy, and no
    // folder is recorded for the project.
    void componentDownload() {
        const Project p =
            MakeProject(QStringLiteral("Villa"), QStringLiteral("Villa"), QStringLiteral("Pool"));
        QVERIFY(OnWorker([&] { return Driver()->ApiGetProject(p.id); }));
        const QString root = NewFolder(QStringLiteral("component"));
        QVERIFY(WriteFile(root + "Pool.skp", "OTHER-SKP-" + QByteArray::number(p.id)));
        chooser.answers << root;
        QSignalSpy cleared(Cache_DataDriver::Instance(),
                           &Cache_DataDriver::signal_DeleteDownloadingProjectId);
        QVERIFY(Driver()->DownloadComponentToLocal(p.id, p.other, p.otherFile));
        QTRY_COMPARE(cleared.count(), 1);
        QCOMPARE(cleared.first().first().toInt(), 0); // a component download marks no project
        QCOMPARE(chooser.calls,
                 QStringList{QStringLiteral("folder|选择另存的目录:|") + QDir::homePath() + "|"});
        QCOMPARE(FilesBelow(root), (QStringList{"Pool.jpg", "Pool.skp"}));
        QCOMPARE(StaticRequests(), 2);
        QCOMPARE(TaskTips(notifier), (QStringList{"组件:Pool,开始下载", "组件:Pool,下载完成"}));
        QString stored = QStringLiteral("unchanged");
        QVERIFY(Driver()->GetProjectDownloadLocalPath(p.id, &stored));
        QCOMPARE(stored, QString());
    }
};

QTEST_MAIN(TestProjectSync)
#include "tst_project_sync.moc"
