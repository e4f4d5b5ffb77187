/*
 * Checks drive listing, the choice of the default model folder, moving that folder, and two helper
 * switches, inside a temporary home. A fake volume list replaces the system's mounts and a
 * recording notifier catches announcements; both are installed once and reset before each test.
 * The folder tests go through the settings driver and then read the stored value back from the
 * local store. The move tests fill an old and a new folder, let the move succeed, fail or stop
 * after a set number of steps, and compare both trees afterwards. After a stopped move,
 * SettleInterruptedMove plays the next program start and works from the record file the move left.
 */
#include "DriveSpaceInfo.h"
#include "IF_UiNotifier.h"
#include "ListFixedDrives.h"
#include "LocalStoreDataDriver.h"
#include "PathGlobals.h"
#include "RecordingUiNotifier.h"
#include "TestFiles.h"
#include "TestHome.h"
#include "UserSetting_DataDriver.h"
#include "Volumes.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QUrl>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr qint64 kMb = 1024 * 1024;

// Replaces the three questions put to the system and nothing else. Picking the volume for a path
// stays in the base class, so BytesAvailableAt runs its real code on the list given here.
class FakeVolumes : public Volumes {
public:
    QList<Volume> mounted;
    QString home;
    // Compared as exact text, so an entry needs the trailing slash with which roots are written.
    QSet<QString> unwritable; // root texts
    QList<Volume> Mounted() override { return mounted; }
    QString HomeMountPath() override { return home; }
    bool CanWriteIn(const QString& folder) override { return !unwritable.contains(folder); }
};

// Builds a volume that counts as a fixed drive: a device under /dev, ready, writable and mounted
// on a folder. Tests change single properties from there. The total defaults to 500000 MB.
Volumes::Volume Disk(const QString& mountPath, qint64 freeBytes, qint64 totalBytes = 500000 * kMb) {
    Volumes::Volume v;
    v.mountPath = mountPath;
    v.device = QStringLiteral("/dev/sda1");
    v.valid = true;
    v.ready = true;
    v.readOnly = false;
    v.onFolder = true;
    v.bytesFree = freeBytes;
    v.bytesTotal = totalBytes;
    return v;
}

// The driver has one method for both directions: true fills the given string with the stored
// folder, false stores it. This reads past the settings driver, so a test can tell what was saved
// from what was returned.
QString StoredDownloadDir() {
    QString stored;
    LocalStoreDataDriver::Instance()->ModelFileDownloadDirPath(stored, true);
    return stored;
}

void SetStoredDownloadDir(QString folder) {
    LocalStoreDataDriver::Instance()->ModelFileDownloadDirPath(folder, false);
}

// The full call as the recording notifier keeps it. The folder must be given exactly as chosen,
// with its trailing slash.
QString Announcement(const QString& folder) {
    return QStringLiteral("collection:当前默认模型下载存放目录:%1 ,可以在系统设置中修改").arg(folder);
}

UserSetting_DataDriver* Settings() {
    return UserSetting_DataDriver::Instance();
}

} // namespace

// Lets a volume be a test data column. The macro has to stand outside any namespace and before the
// first use of the type in a column.
Q_DECLARE_METATYPE(Volumes::Volume)

class TestDrives : public QObject {
    Q_OBJECT
    TemporaryHome m_home;
    // Installed by address, so it must stay the same object for the whole run. That is why init
    // assigns a fresh value to it instead of making a new one.
    FakeVolumes m_volumes;
    RecordingUiNotifier m_notifier;
    // The folder that becomes the download folder when no other volume is the better choice.
    QString m_thumbnails;

private slots:
    void initTestCase() {
        QVERIFY(m_home.isValid());
        m_home.Enter();
        Volumes::Install(&m_volumes);
        IF_UiNotifier::Register(&m_notifier);
        // Read after the temporary home has been entered, because the path belongs to the user
        // data of that home.
        m_thumbnails = g_UserDataPath + QStringLiteral("Images/");
    }

    void cleanupTestCase() {
        // The notifier and the volumes are members of this object, so both registrations are
        // withdrawn before it goes away and leaves dangling pointers.
        IF_UiNotifier::Register(nullptr);
        Volumes::Install(nullptr);
    }

    void init() {
        m_volumes = FakeVolumes();
        m_notifier.Clear();
        // Without this the folder chosen by one test would be found by the next, and no default
        // would be chosen or announced there.
        SetStoredDownloadDir(QString());
    }

    // ---- Which volumes count as fixed drives ----

    void fixedVolume_data() {
        QTest::addColumn<Volumes::Volume>("volume");
        QTest::addColumn<bool>("fixed");
        const Volumes::Volume disk = Disk(QStringLiteral("/data"), kMb);
        Volumes::Volume v = disk;
        QTest::newRow("disk on a folder") << v << true;
        // Starts again from the good disk, as the later rows do, so that one property at a time
        // decides the outcome.
        v = disk;
        v.mountPath = QStringLiteral("/");
        QTest::newRow("root") << v << true;
        v = disk;
        v.device = QStringLiteral("tmpfs");
        QTest::newRow("not a device") << v << false;
        v = disk;
        v.readOnly = true;
        QTest::newRow("read-only") << v << false;
        v = disk;
        v.ready = false;
        QTest::newRow("not ready") << v << false;
        v = disk;
        v.valid = false;
        QTest::newRow("invalid") << v << false;
        v = disk;
        v.onFolder = false;
        QTest::newRow("a single file mounted") << v << false;
        // Mounts at or below /media and below /run/media are removable media, although the device
        // and the flags are those of a good disk.
        for (const char* path : {"/media", "/media/usb", "/run/media/anna/stick"}) {
            v = disk;
            v.mountPath = QString::fromLatin1(path);
            QTest::newRow(path) << v << false;
        }
        v = disk;
        // Guards against a plain text prefix test: the path begins with "/media" but lies beside
        // that folder, not in it.
        v.mountPath = QStringLiteral("/mediadata");
        QTest::newRow("a name that only begins like /media") << v << true;
    }
    void fixedVolume() {
        QFETCH(Volumes::Volume, volume);
        QTEST(Volumes::IsFixed(volume), "fixed");
    }

    void driveLists() {
        // Has the most free space of the four, yet must appear in neither list because of where it
        // is mounted.
        Volumes::Volume removable = Disk(QStringLiteral("/media/usb"), 900 * kMb);
        // Sizes of -1 stand for a volume whose space cannot be read.
        Volumes::Volume unreadable = Disk(QStringLiteral("/data"), -1, -1);
        // Given out of order on purpose, since the lists have to come out sorted. /srv has one
        // byte less than 6 MB free, and / one byte less than 1 MB.
        m_volumes.mounted = {Disk(QStringLiteral("/srv"), 5 * kMb + kMb - 1, 10 * kMb), removable,
                             Disk(QStringLiteral("/"), kMb - 1, 3 * kMb), unreadable};
        // Roots end in a slash. The volume without readable sizes is still a root, as this list
        // does not depend on space.
        QCOMPARE(ListFixedDrives().Roots(), QStringList({"/", "/data/", "/srv/"}));

        QMap<QString, DriveSpaceInfo> drives;
        ListDriveSpace(drives);
        // /data/ is missing here because its sizes are unknown.
        QCOMPARE(drives.keys(), QStringList({"/", "/srv/"}));
        QCOMPARE(drives.value("/").number, 1);
        QCOMPARE(drives.value("/").freeMb, quint64(0)); // less than 1 MB free
        QCOMPARE(drives.value("/").totalMb, quint64(3));
        // The unreadable volume keeps its place in the numbering.
        QCOMPARE(drives.value("/srv/").number, 3);
        // 6 MB less one byte is rounded down to 5.
        QCOMPARE(drives.value("/srv/").freeMb, quint64(5));
        QCOMPARE(drives.value("/srv/").root, QStringLiteral("/srv/"));
    }

    // The bytes free for a path are those of the volume with the longest mount path that holds it, also
    // for a path not made yet; the system's volumes answer for such a path through the folder above it.
    void bytesAvailableAt_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<qint64>("free");
        // "/srv2" begins with the text "/srv" but is not inside it, so the root volume answers.
        QTest::newRow("below the root only") << "/srv2/models" << 7 * kMb;
        QTest::newRow("below a volume of its own") << "/srv/models/a.skp" << 5 * kMb;
        QTest::newRow("the mount folder itself") << "/srv" << 5 * kMb;
        QTest::newRow("deeper volume wins") << "/srv/deep/x" << 2 * kMb;
        // -1 means unknown and cannot be mistaken for a full volume, which would give 0.
        QTest::newRow("no path") << "" << qint64(-1);
    }
    void bytesAvailableAt() {
        QFETCH(QString, path);
        QFETCH(qint64, free);
        // The deepest volume stands between the other two, so taking the first or the last match
        // would fail for /srv/deep/x. Its mount paths have lengths 1, 9 and 4, and the longest one
        // wins with 2 MB.
        m_volumes.mounted = {Disk(QStringLiteral("/"), 7 * kMb), Disk(QStringLiteral("/srv/deep"), 2 * kMb),
                             Disk(QStringLiteral("/srv"), 5 * kMb)};
        QCOMPARE(m_volumes.BytesAvailableAt(path), free);

        // With nothing installed, Current gives the volumes of the system itself.
        Volumes::Install(nullptr);
        QTemporaryDir existing;
        const qint64 system = Volumes::Current()->BytesAvailableAt(existing.path());
        QVERIFY(system > 0);
        QVERIFY(Volumes::Current()->BytesAvailableAt(existing.filePath(QStringLiteral("not/made/yet"))) > 0);
        // The fake has to go back in, because init refills it but does not install it.
        Volumes::Install(&m_volumes);
    }

    // ---- The default download folder ----

    void defaultDownloadDir_data() {
        QTest::addColumn<QStringList>("names"); // volumes under a temporary folder
        // Runs parallel to the names: the first number is the free space of the first volume.
        QTest::addColumn<QList<int>>("freeMb");
        QTest::addColumn<QString>("home");
        QTest::addColumn<QStringList>("unwritable");
        QTest::addColumn<QString>("chosen"); // a volume's name, or "" for the thumbnail folder
        // 120000 MB beats the 50000 MB of the home volume, so the store moves off the home volume.
        QTest::newRow("another volume with more space")
            << QStringList{"home", "other"} << QList<int>{50000, 120000} << "home" << QStringList()
            << "other";
        // When the home volume wins, the folder is the thumbnail folder, not a new store folder at
        // the volume's root.
        QTest::newRow("home volume only")
            << QStringList{"home"} << QList<int>{50000} << "home" << QStringList() << "";
        QTest::newRow("home has the most space")
            << QStringList{"home", "other"} << QList<int>{120000, 50000} << "home" << QStringList() << "";
        // The other volume has more space but cannot be written, so the choice falls back to home.
        QTest::newRow("a volume the user cannot write is skipped")
            << QStringList{"home", "other"} << QList<int>{50000, 120000} << "home" << QStringList{"other"}
            << "";
        QTest::newRow("equal space: the first in path order")
            << QStringList{"a-disk", "b-disk", "home"} << QList<int>{90000, 90000, 100} << "home"
            << QStringList() << "a-disk";
        // A volume with 0 MB free is no candidate, even when none is better.
        QTest::newRow("no volume with free space")
            << QStringList{"home", "other"} << QList<int>{0, 0} << "home" << QStringList() << "";
        QTest::newRow("no fixed volume") << QStringList() << QList<int>() << "" << QStringList() << "";
    }
    void defaultDownloadDir() {
        QFETCH(QStringList, names);
        QFETCH(QList<int>, freeMb);
        QFETCH(QString, home);
        QFETCH(QStringList, unwritable);
        QFETCH(QString, chosen);
        QTemporaryDir mounts;
        for (int i = 0; i < names.size(); ++i) {
            const QString path = mounts.filePath(names.at(i));
            // The mount folders must really exist, since the chosen folder is created below them.
            QVERIFY(QDir().mkpath(path));
            m_volumes.mounted << Disk(path, freeMb.at(i) * kMb);
        }
        if (!home.isEmpty())
            m_volumes.home = mounts.filePath(home);
        // The slash is added because the question whether a folder can be written is asked with
        // the root text.
        for (const QString& name : unwritable)
            m_volumes.unwritable << mounts.filePath(name) + QLatin1Char('/');

        const QString expected =
            chosen.isEmpty() ? m_thumbnails : mounts.filePath(chosen) + QStringLiteral("/KIV_Store/");
        // The getter does more than read: with nothing stored it picks a folder, creates it,
        // stores it and announces it. The checks below cover these effects one after the other.
        QCOMPARE(Settings()->GetModelDownloadDir(), expected);
        QCOMPARE(StoredDownloadDir(), expected);
        QVERIFY(QFileInfo(expected).isDir());
        // Exactly one announcement, and nothing else sent to the notifier.
        QCOMPARE(m_notifier.Calls(), QStringList{Announcement(expected)});

        // Known now: asked again, nothing is chosen or announced.
        m_notifier.Clear();
        QCOMPARE(Settings()->GetModelDownloadDir(), expected);
        QVERIFY(m_notifier.Calls().isEmpty());
    }

    // A "client" folder inside the thumbnail folder keeps the downloads there, whatever space
    // other volumes have. This answer is neither stored nor announced, so the choice stays open
    // for a later call.
    void clientFolderKeepsThumbnails() {
        QTemporaryDir mounts;
        m_volumes.mounted = {Disk(mounts.filePath("other"), 120000 * kMb)};
        QVERIFY(QDir().mkpath(m_thumbnails + QStringLiteral("client")));
        const QString folder = Settings()->GetModelDownloadDir();
        // Removed before the comparisons, because a failing comparison leaves the function at once
        // and the folder would then change the outcome of later tests.
        QDir(m_thumbnails + QStringLiteral("client")).removeRecursively();
        QCOMPARE(folder, m_thumbnails);
        QCOMPARE(StoredDownloadDir(), QString());
        QVERIFY(m_notifier.Calls().isEmpty());
    }

    // A stored folder is used as long as it exists. Once it is gone, the getter chooses again and
    // announces the new folder as on a first start.
    void storedFolderGoneGetsNewDefault() {
        QTemporaryDir chosenEarlier;
        SetStoredDownloadDir(chosenEarlier.path() + QStringLiteral("/"));
        QCOMPARE(Settings()->GetModelDownloadDir(), chosenEarlier.path() + QStringLiteral("/"));
        QVERIFY(m_notifier.Calls().isEmpty());

        chosenEarlier.remove();
        // No volume is mounted in this test, so the new choice is the thumbnail folder.
        QCOMPARE(Settings()->GetModelDownloadDir(), m_thumbnails);
        QCOMPARE(StoredDownloadDir(), m_thumbnails);
        QCOMPARE(m_notifier.Calls(), QStringList{Announcement(m_thumbnails)});
    }

    // ---- Moving the download folder ----

    void moveEverything() {
        // The set mixes a hidden file, nested folders, and an archive lying beside the folder of
        // its base name, as unpacking sofa.zip leaves it. Each file contains its own relative
        // path, so a file that landed under a wrong name would show.
        QTemporaryDir root;
        const QString from = root.filePath("old");
        const QString to = root.filePath("new");
        const QStringList files = {"a.skp",        ".hidden",  "sub/b.max",
                                   "deep/x/y.png", "sofa.zip", "sofa/mesh.obj"};
        for (const QString& f : files)
            QVERIFY(WriteFile(from + "/" + f, f.toUtf8()));
        // The new folder comes first and the old one second; it does not exist yet and is made by
        // the move.
        QVERIFY(Settings()->MoveDownloadDir(to + "/", from + "/"));
        for (const QString& f : files) {
            QCOMPARE(ReadAll(to + "/" + f), f.toUtf8());
            QVERIFY2(!QFileInfo::exists(from + "/" + f), qPrintable(f));
        }
        // Moving does not choose the folder; the settings window stores it afterwards.
        QCOMPARE(StoredDownloadDir(), QString());
    }

    void failedMovePutsEverythingBack_data() {
        QTest::addColumn<QString>("archive");
        // The archive's own copy fails on a same-named file; the files unpacked beside it, and every other
        // file, had arrived and go back, so the old folder, which stays the stored one, is whole again.
        QTest::newRow("archive") << "chair.zip";
        QTest::newRow("archive, suffix in capitals") << "chair.3GP";
        QTest::newRow("two suffixes: left to the file walk") << "chair.old.zip";
    }
    void failedMovePutsEverythingBack() {
        QFETCH(QString, archive);
        QTemporaryDir root;
        const QString from = root.filePath("old/");
        const QString to = root.filePath("new/");
        // The old folder holds two files that will clash, notes.txt and the archive, and three
        // that can be moved.
        QVERIFY(WriteFile(from + "notes.txt", "old notes"));
        QVERIFY(WriteFile(from + archive, "old archive"));
        QVERIFY(WriteFile(from + "chair/mesh.obj", "mesh"));
        QVERIFY(WriteFile(from + "free.skp", "free"));
        QVERIFY(WriteFile(from + ".hidden", "hidden"));
        // The new folder already has files of the same names with other contents. The move must
        // not overwrite them, and so it fails as a whole.
        QVERIFY(WriteFile(to + "notes.txt", "new notes"));
        QVERIFY(WriteFile(to + archive, "new archive"));

        QVERIFY(!Settings()->MoveDownloadDir(to, from));
        QCOMPARE(ReadAll(from + "notes.txt"), QByteArray("old notes"));
        QCOMPARE(ReadAll(from + archive), QByteArray("old archive"));
        QCOMPARE(ReadAll(from + "chair/mesh.obj"), QByteArray("mesh"));
        QCOMPARE(ReadAll(from + "free.skp"), QByteArray("free"));
        QCOMPARE(ReadAll(from + ".hidden"), QByteArray("hidden"));
        // The new folder must keep its own contents too, and lose the three files that had
        // arrived.
        QCOMPARE(ReadAll(to + "notes.txt"), QByteArray("new notes"));
        QCOMPARE(ReadAll(to + archive), QByteArray("new archive"));
        QVERIFY(!QFileInfo::exists(to + "chair/mesh.obj"));
        QVERIFY(!QFileInfo::exists(to + "free.skp"));
        QVERIFY(!QFileInfo::exists(to + ".hidden"));
    }

    // The same clash one level down, inside a folder both sides have. Here a file of the unpacked
    // folder clashes besides the archive, while b.obj could move freely.
    void unpackedFolderGoesBackWithTheRest() {
        QTemporaryDir root;
        const QString from = root.filePath("old/");
        const QString to = root.filePath("new/");
        QVERIFY(WriteFile(from + "models/sofa.zip", "old archive"));
        QVERIFY(WriteFile(from + "models/sofa/a.obj", "old a"));
        QVERIFY(WriteFile(from + "models/sofa/b.obj", "b"));
        QVERIFY(WriteFile(to + "models/sofa.zip", "new archive"));
        // Both versions of a.obj have to survive in their own places; merging the folders may
        // replace neither.
        QVERIFY(WriteFile(to + "models/sofa/a.obj", "new a"));

        QVERIFY(!Settings()->MoveDownloadDir(to, from));
        QCOMPARE(ReadAll(from + "models/sofa.zip"), QByteArray("old archive"));
        QCOMPARE(ReadAll(from + "models/sofa/a.obj"), QByteArray("old a"));
        QCOMPARE(ReadAll(from + "models/sofa/b.obj"), QByteArray("b"));
        QCOMPARE(ReadAll(to + "models/sofa/a.obj"), QByteArray("new a"));
        QVERIFY(!QFileInfo::exists(to + "models/sofa/b.obj"));
    }

    // A move killed at any step, or after its last file but before the settings window stored the new
    // folder: the next start leaves every model once, in the folder the setting names, and no record.
    void killedMoveSettledAtStart_data() {
        QTest::addColumn<int>("stepsBeforeKill"); // -1: the move ran to its end
        QTest::addColumn<bool>("newFolderStored");
        QTest::addColumn<bool>("endsInNewFolder");
        QTest::newRow("killed before the first copy") << 0 << false << false;
        // Copying a file and removing its original are separate steps. A kill after step 1 leaves
        // the first file in both folders, one after step 2 leaves it in the new folder alone.
        QTest::newRow("killed with a copy made, its file still there") << 1 << false << false;
        QTest::newRow("killed after one file moved") << 2 << false << false;
        QTest::newRow("killed half way") << 5 << false << false;
        QTest::newRow("killed before the last file left") << 7 << false << false;
        // Once the last file has moved, the models are all in the new folder. Settling then stores
        // that folder instead of carrying everything back.
        QTest::newRow("killed before the new folder was stored") << -1 << false << true;
        QTest::newRow("not killed") << -1 << true << true;
    }
    void killedMoveSettledAtStart() {
        QFETCH(int, stepsBeforeKill);
        QFETCH(bool, newFolderStored);
        QFETCH(bool, endsInNewFolder);
        QTemporaryDir root;
        const QString from = root.filePath("old/");
        const QString to = root.filePath("new/");
        const QStringList models = {"a.skp", "sub/b.max", "sofa.zip", "sofa/mesh.obj"};
        for (const QString& f : models)
            QVERIFY(WriteFile(from + f, f.toUtf8()));
        // Belongs to the new folder from the start, so it must be neither moved to the old folder
        // nor removed when the move is undone.
        QVERIFY(WriteFile(to + "own.txt", "the new folder's own"));
        SetStoredDownloadDir(from);

        int steps = 0;
        // The move asks this function whether it may go on, and false stops it as a kill would.
        // With 2 it answers true, true, false: the counter is 0, 1 and 2 when compared. A negative
        // number lets the move run to its end.
        UserSetting_DataDriver::SetMoveInterruption(
            [&steps, stepsBeforeKill] { return stepsBeforeKill < 0 || steps++ < stepsBeforeKill; });
        const bool moved = Settings()->MoveDownloadDir(to, from);
        // The function refers to a local counter, so it has to be withdrawn before the test
        // returns. Settling must not be interrupted either.
        UserSetting_DataDriver::SetMoveInterruption(nullptr);
        QCOMPARE(moved, stepsBeforeKill < 0);
        // Does what the settings window does after a successful move. Leaving it out stands for a
        // kill in the gap between the move and the storing.
        if (newFolderStored)
            Settings()->SetModelDownloadDir(to);

        // The next start.
        QVERIFY(Settings()->SettleInterruptedMove());
        QVERIFY(!QFileInfo::exists(UserSetting_DataDriver::MoveRecordPath()));
        // The folder the setting should name holds each model once; the other one must hold none
        // of them.
        const QString stored = endsInNewFolder ? to : from;
        const QString other = endsInNewFolder ? from : to;
        QCOMPARE(StoredDownloadDir(), stored);
        for (const QString& f : models) {
            QCOMPARE(ReadAll(stored + f), f.toUtf8());
            QVERIFY2(!QFileInfo::exists(other + f), qPrintable(other + f));
        }
        QCOMPARE(ReadAll(to + "own.txt"), QByteArray("the new folder's own"));
        QVERIFY(!QFileInfo::exists(from + "own.txt"));
    }

    // An unpacked folder copied into a folder of the same name that the new folder had already: putting it
    // back takes only what the move made there. The folder's own files and sub-folders stay where they were,
    // after a move that failed on its archive and after one killed at any step.
    void mergedFolderPutBack_data() {
        QTest::addColumn<int>("stepsBeforeKill"); // -1: not killed; the move fails and puts back itself
        // The rows killed after 0 to 5 steps pass as well where putting back takes the whole merged folder (the
        // code before the move recorded each entry its merge makes): they guard the putting back of the other
        // steps around the folder's own files. The archive's failure and the kills after 6 and 7 steps fail there.
        QTest::newRow("the move fails on its archive") << -1;
        for (int steps = 0; steps <= 7; ++steps)
            QTest::newRow(qPrintable(QStringLiteral("killed after %1 steps").arg(steps))) << steps;
    }
    void mergedFolderPutBack() {
        QFETCH(int, stepsBeforeKill);
        QTemporaryDir root;
        const QString from = root.filePath("old/");
        const QString to = root.filePath("new/");
        // Relative path to content, the form FileTree returns, so a whole folder is compared in
        // one step.
        const QMap<QString, QByteArray> models{{"a.skp", "a"},
                                               {"sofa.zip", "old archive"},
                                               {"sofa/mesh.obj", "mesh"},
                                               {"sofa/tex/t.png", "texture"}};
        for (auto it = models.cbegin(); it != models.cend(); ++it)
            QVERIFY(WriteFile(from + it.key(), it.value()));
        QVERIFY(QDir().mkpath(from + "sofa/empty")); // only the merge itself makes it in the new folder
        // The new folder's own: the archive's name, which fails the move, and a folder of the unpacked
        // folder's name with a file and a sub-folder of its own.
        const QMap<QString, QByteArray> own{
            {"sofa.zip", "new archive"}, {"sofa/own.obj", "own"}, {"sofa/tex/own.png", "own texture"}};
        // Written before the move, so the merge meets an existing sofa folder, and in it an
        // existing tex folder, and adds to both.
        for (auto it = own.cbegin(); it != own.cend(); ++it)
            QVERIFY(WriteFile(to + it.key(), it.value()));
        SetStoredDownloadDir(from);

        int steps = 0;
        UserSetting_DataDriver::SetMoveInterruption(
            [&steps, stepsBeforeKill] { return stepsBeforeKill < 0 || steps++ < stepsBeforeKill; });
        // Fails in every row, either through the kill or through the clash on sofa.zip.
        QVERIFY(!Settings()->MoveDownloadDir(to, from));
        UserSetting_DataDriver::SetMoveInterruption(nullptr);
        // In the row without a kill the move has already put everything back itself. Settling must
        // then succeed and change nothing.
        QVERIFY(Settings()->SettleInterruptedMove());

        QVERIFY(!QFileInfo::exists(UserSetting_DataDriver::MoveRecordPath()));
        QCOMPARE(StoredDownloadDir(), from);
        // An extra or a missing file fails this comparison as well as changed content. Empty
        // folders are not part of the tree and are checked separately below.
        QCOMPARE(FileTree(from), models);
        QCOMPARE(FileTree(to), own);
        QVERIFY(QFileInfo(from + "sofa/empty").isDir());
        // The merge made this folder, so putting back has to remove it, whereas the sofa folder
        // around it stays because it was there before.
        QVERIFY(!QFileInfo::exists(to + "sofa/empty"));
    }

    // A record an earlier version wrote names none of the entries its merge made: what was written into the
    // folder after the record began goes back, what the folder held before stays.
    void mergeOfAnEarlierRecordPutBack() {
        QTemporaryDir root;
        const QString from = root.filePath("old/");
        const QString to = root.filePath("new/");
        QVERIFY(WriteFile(from + "sofa.zip", "old archive"));
        QVERIFY(WriteFile(to + "sofa.zip", "new archive"));
        QVERIFY(WriteFile(to + "sofa/own.obj", "own"));
        QVERIFY(WriteFile(to + "sofa/kept/own.png", "own texture"));
        // Sets the new folder's own files back by an hour. With no list of entries in the record,
        // time is what tells them from the files of the move. The file is opened first because its
        // time can be set just while it is open.
        for (const char* own : {"sofa/own.obj", "sofa/kept/own.png"}) {
            QFile f(to + own);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                  QFileDevice::FileModificationTime));
        }
        // The record as it stood when the old folder was being emptied after the merge, with what the move
        // had made in the new folder by then.
        QVERIFY(WriteFile(UserSetting_DataDriver::MoveRecordPath(),
                          "from " + QUrl::toPercentEncoding(from) + "\nto " + QUrl::toPercentEncoding(to) +
                              "\nF /sofa/mesh.obj\nM /sofa\n"));
        // Written after the record, so it counts as made by the move. Writing it earlier would
        // make it look like a file the folder already had.
        QVERIFY(WriteFile(to + "sofa/mesh.obj", "mesh"));
        // An empty folder made after the record must go back as well, although the record does not
        // name it.
        QVERIFY(QDir().mkpath(to + "sofa/empty"));

        QVERIFY(Settings()->SettleInterruptedMove());
        QVERIFY(!QFileInfo::exists(UserSetting_DataDriver::MoveRecordPath()));
        // The old folder held just its archive at the kill; mesh.obj comes back out of the merged
        // folder.
        QCOMPARE(FileTree(from),
                 (QMap<QString, QByteArray>{{"sofa.zip", "old archive"}, {"sofa/mesh.obj", "mesh"}}));
        QVERIFY(QFileInfo(from + "sofa/empty").isDir());
        QCOMPARE(FileTree(to), (QMap<QString, QByteArray>{{"sofa.zip", "new archive"},
                                                          {"sofa/own.obj", "own"},
                                                          {"sofa/kept/own.png", "own texture"}}));
        QVERIFY(!QFileInfo::exists(to + "sofa/empty"));
    }

    void moveIntoItselfRefused_data() {
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("from");
        // Moving a folder into its own sub-folder would have the walk meet the files it has just
        // written.
        QTest::newRow("new inside old") << "store/sub"
                                        << "store";
        QTest::newRow("old inside new") << "store"
                                        << "store/sub";
        // The two texts differ by a slash but name one folder, so comparing them as plain text
        // would miss this case.
        QTest::newRow("the same folder") << "store/"
                                         << "store";
    }
    void moveIntoItselfRefused() {
        QFETCH(QString, to);
        QFETCH(QString, from);
        QTemporaryDir root;
        QVERIFY(WriteFile(root.filePath("store/sub/a.skp"), "a"));
        QVERIFY(WriteFile(root.filePath("store/b.skp"), "b"));
        QVERIFY(!Settings()->MoveDownloadDir(root.filePath(to), root.filePath(from)));
        QCOMPARE(ReadAll(root.filePath("store/sub/a.skp")), QByteArray("a"));
        QCOMPARE(ReadAll(root.filePath("store/b.skp")), QByteArray("b"));
        // Checks that nothing was created before the refusal; the sub-folder still holds its one
        // file.
        QCOMPARE(QDir(root.filePath("store/sub")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{"a.skp"});
    }

    // ---- The helper switches ----

    void switches() {
        // Both switches are 0 as long as nothing has been stored in this home.
        QCOMPARE(Settings()->GetTbHelperSwitch(), 0);
        QCOMPARE(Settings()->GetDesktopSwitch(), 0);
        Settings()->SetTbHelperSwitch(2);
        Settings()->SetDesktopSwitch(1);
        QCOMPARE(Settings()->GetTbHelperSwitch(), 2);
        QCOMPARE(Settings()->GetDesktopSwitch(), 1);
        // Changes one switch a second time; the other must keep its 1, so the two are stored
        // separately.
        Settings()->SetTbHelperSwitch(1);
        QCOMPARE(Settings()->GetTbHelperSwitch(), 1);
        QCOMPARE(Settings()->GetDesktopSwitch(), 1);
    }
};

// Runs without a graphical application, as nothing here creates a window.
QTEST_GUILESS_MAIN(TestDrives)
#include "tst_drives.moc"
