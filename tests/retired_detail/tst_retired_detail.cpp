/*
 * Tests how downloaded model archives are unpacked and how the detail popup reacts to a finished
 * download. Archives are built with a zip builder or the real 7zr program and put where the
 * manager expects the download of a given address; UnzipWorker then runs on them directly or
 * through the popup. The checks compare the whole folder content, so a stray or half-made file
 * counts as a failure. The password, the download folder and the unpack limits are set for the
 * whole process, which is why initTestCase prepares them once and cleanup puts the folder and the
 * limits back after each test.
 */
#include "Cache_DataDriver.h"
#include "CacheItemState.h"
#include "EndpointConstants.h"
#include "LogTail.h"
#include "My_button.h"
#include "MyUiDragEnableChooser.h"
#include "PathGlobals.h"
#include "PopupDetailAndDownload.h"
#include "RecordingUiNotifier.h"
#include "RegisterTransferRoles.h"
#include "SignedInServiceTest.h"
#include "TestFiles.h"
#include "UiDownloadItem.h"
#include "UiDriverManager.h"
#include "UnpackFolder.h"
#include "UnpackLimits.h"
#include "UserSetting_DataDriver.h"
#include "WebPageScript.h"
#include "ZipBuilder.h"

#include <QLabel>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

namespace {

UiDriverManager* Manager() {
    return UiDriverManager::Instance();
}

// Both sides use it: the tests pack with it, and the client reads it from the config.ini that
// initTestCase writes.
const QString kPassword = QStringLiteral("kiv-3vq-pass");

// Runs 7zr in the folder with the arguments, the password on its input; true when it succeeded.
bool Run7z(const QString& folder, const QStringList& arguments, const QString& password = QString()) {
    // A bare "-p" makes 7zr ask for the password, so it is handed over on the input and does not
    // appear on the command line.
    QProcess archiver;
    archiver.setWorkingDirectory(folder);
    archiver.start(QStringLiteral("/usr/bin/7zr"), arguments);
    if (!archiver.waitForStarted(StateWaitMs()))
        return false;
    if (!password.isEmpty())
        archiver.write(password.toUtf8() + '\n');
    // With the input closed, a prompt that expects more meets the end of input and does not hang
    // until the timeout.
    archiver.closeWriteChannel();
    // The run counts only when it ended in time, did not crash and returned 0. 7-Zip returns 1 for
    // warnings, so those fail here as well.
    return archiver.waitForFinished(StateWaitMs()) && archiver.exitStatus() == QProcess::NormalExit &&
           archiver.exitCode() == 0;
}

// The entries of the folder, hidden ones included, in name order.
QStringList Leftovers(const QString& folder) {
    // Hidden entries are listed so that a temporary file or folder with a leading dot is noticed
    // too.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// A zip archive of the items at the path, its folder made first.
bool Zip(const QString& path, const QList<ZipItem>& items) {
    QDir().mkpath(QFileInfo(path).path());
    return BuildZip(path, items);
}

} // namespace

class TestRetiredDetail : public SignedInServiceTest {
    Q_OBJECT

    RecordingUiNotifier m_notifier;
    QString m_root;   // the download folder
    QString m_models; // where the archives lie, inside it

    QString Address(const QString& name) const {
        return service.baseUrl() + QStringLiteral("/static/m/") + name;
    }
    // The manager derives the path from the address, so a file written here is the one the client
    // finds for a model cached with the same name.
    QString Local(const QString& name) const { return Manager()->GetItemLocalPath(Address(name)); }

    // A model in the item cache with the files named; an empty name gives no file of that kind.
    void CacheModel(int id, const QString& skp, const QString& max) {
        CacheItemState state;
        state.SetId(id);
        state.SetName(QStringLiteral("模型%1").arg(id));
        // An empty name must become an empty string: Address of an empty name would still give the
        // address of the folder, and the model would seem to have a file.
        state.SetSkpModel(skp.isEmpty() ? QString() : Address(skp));
        state.SetMaxModel(max.isEmpty() ? QString() : Address(max));
        Cache_DataDriver::Instance()->PutItem(state);
    }

    // A ".3vq" of the files, packed with the password, the way the client packs them.
    bool Make3vq(const QString& archive, const QMap<QString, QByteArray>& files,
                 const QStringList& extra = {}) {
        // The files are packed from inside a temporary folder as ".", which keeps their names in
        // the archive relative. The archive path has to be absolute for that, as 7zr runs in that
        // folder.
        QTemporaryDir source;
        for (auto it = files.cbegin(); it != files.cend(); ++it)
            if (!WriteFile(source.filePath(it.key()), it.value()))
                return false;
        QDir().mkpath(QFileInfo(archive).path());
        return Run7z(source.path(), QStringList{"a", "-t7z", archive, "."} + extra + QStringList{"-p"},
                     kPassword);
    }

private slots:
    void initTestCase() {
        QVERIFY(EnterSignedIn());
        // Ends in a slash because file names are appended to it directly.
        g_AppDirPath = QDir::home().filePath(QStringLiteral("app/"));
        QVERIFY(WriteFile(g_AppDirPath + QStringLiteral("config.ini"),
                          "[archive]\npassword=" + kPassword.toUtf8() + "\n"));
        // The settings are read again now that config.ini exists. The comparison below stops the
        // run early if the password did not arrive, as every ".3vq" test would then fail for the
        // wrong reason.
        EndpointConstants::Reload();
        QCOMPARE(QString::fromStdString(ARCHIVE_PASSWORD), kPassword);
        RegisterTransferRoles();
        Manager()->Init();
        IF_UiNotifier::Register(&m_notifier);
        m_root = QDir::home().filePath(QStringLiteral("store/dl"));
        QVERIFY(QDir().mkpath(m_root));
        UserSetting_DataDriver::Instance()->SetModelDownloadDir(m_root + QLatin1Char('/'));
        // The addresses differ only in the last part, so the folder of one file is the folder of
        // them all. It has to lie inside the download folder, or cleanup would miss what the tests
        // leave there.
        m_models = QFileInfo(Local(QStringLiteral("a.zip"))).absolutePath();
        QVERIFY(m_models.startsWith(m_root + QLatin1Char('/')));
    }

    // The notifier is a member of this object and must not stay registered after it is gone.
    void cleanupTestCase() { IF_UiNotifier::Register(nullptr); }

    void cleanup() {
        // The whole "store" tree is removed, not just the download folder, so that something
        // unpacked one level too high does not reach the next test. The empty download folder is
        // then made again.
        QDir(QDir::home().filePath(QStringLiteral("store"))).removeRecursively();
        QDir(QDir::home().filePath(QStringLiteral("outside"))).removeRecursively();
        QVERIFY(QDir().mkpath(m_root));
        UnpackFolder::SetArchiverTimeLimitMs(10 * 60 * 1000);
        // archiveBombsAreRefused lowers these limits, and they would otherwise hold for the tests
        // after it.
        UnpackLimits::Restore();
    }

    // ---- Unpacking ----

    void archivesUnpackBesideThemselves_data() {
        // The archive's name picks the format, and the unpack folder is named without the last
        // suffix only: "chair.v2.3vq" goes to "chair.v2".
        QTest::addColumn<QString>("name");
        QTest::newRow("zip") << "chair.zip";
        QTest::newRow("3vq") << "chair.3vq";
        QTest::newRow("3vq with two dots") << "chair.v2.3vq";
    }
    void archivesUnpackBesideThemselves() {
        QFETCH(QString, name);
        const QString archive = Local(name);
        const QMap<QString, QByteArray> files{{"chair.max", "scene"}, {"maps/wood.jpg", "texture"}};
        if (name.endsWith(QLatin1String(".zip")))
            QVERIFY(Zip(archive, {ZipFile("chair.max", "scene"), ZipFile("maps/wood.jpg", "texture")}));
        else
            QVERIFY(Make3vq(archive, files));
        // What an earlier unpacking left is replaced.
        QVERIFY(WriteFile(UnpackFolder::Of(archive) + QStringLiteral("/chair.max"), "old scene"));

        QVERIFY(PopupDetailAndDownload::UnzipWorker(7, archive));
        // The comparison covers names and contents of the whole tree, so an old scene that
        // survived or an extra file fails it.
        QCOMPARE(FileTree(UnpackFolder::Of(archive)), files);
        // Leftovers returns names in order, so the expected pair is sorted as well. Nothing but
        // the archive and its folder may remain, which rules out forgotten temporary files.
        QStringList expected{name, QFileInfo(UnpackFolder::Of(archive)).fileName()};
        expected.sort();
        QCOMPARE(Leftovers(m_models), expected);
    }

    void wrongPasswordIsAFailure() {
        const QString archive = Local(QStringLiteral("chair.3vq"));
        QTemporaryDir source;
        QVERIFY(WriteFile(source.filePath(QStringLiteral("chair.max")), "scene"));
        // Packed by hand because Make3vq always uses the client's password.
        QVERIFY(Run7z(source.path(), {"a", "-t7z", archive, ".", "-p"}, QStringLiteral("another")));
        // Remembered before the call, so that only what this unpacking logs is searched.
        const qint64 logStart = LogSize();
        QVERIFY(!PopupDetailAndDownload::UnzipWorker(7, archive));
        QCOMPARE(Leftovers(m_models), QStringList{QStringLiteral("chair.3vq")});
        // The failure is logged, the password never.
        const QString logged = LogFrom(logStart);
        QVERIFY(logged.contains(QStringLiteral("did not unpack")));
        QVERIFY(!logged.contains(kPassword));
    }

    void brokenArchiveIsAFailure_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("zip") << "chair.zip";
        QTest::newRow("3vq") << "chair.3vq";
    }
    void brokenArchiveIsAFailure() {
        QFETCH(QString, name);
        // The suffix alone sends the file to the zip or the 7z path; its content fits neither.
        QVERIFY(WriteFile(Local(name), "not an archive at all"));
        QVERIFY(!PopupDetailAndDownload::UnzipWorker(7, Local(name)));
        QCOMPARE(Leftovers(m_models), QStringList{name});
    }

    // Archives that would unpack to far more than they hold (zeros pack to almost nothing) fail like a
    // broken archive and leave nothing unpacked; within the limits they unpack. The limits are lowered so
    // that a bomb of a few megabytes shows.
    void archiveBombsAreRefused_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<qint64>("maxBytes");
        QTest::addColumn<qint64>("ratio");
        QTest::addColumn<bool>("unpacks");
        // Each archive holds its content twice, so the zeros unpack to 6 MiB. That is over the 2
        // MiB total in the first case, and under 64 MiB in the second, where only the ratio of 100
        // can refuse it.
        const QByteArray zeros(3 * 1024 * 1024, '\0');
        QByteArray noise(600 * 1024, '\0');
        // The fixed seed gives the same bytes on every run. Random bytes hardly shrink, so the
        // ratio stays low, and twice 600 KiB is 1200 KiB, below the 2 MiB total.
        QRandomGenerator random(58);
        // fillRange counts in 32-bit words: 614400 bytes are 153600 of them.
        random.fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
        const qint64 mb = 1024 * 1024;
        for (const char* name : {"chair.zip", "chair.3vq"}) {
            const QString kind = QString::fromLatin1(name).section(QLatin1Char('.'), 1);
            // A ratio of 100000 is out of reach here, since 6 MiB would have to pack into less
            // than 63 bytes; the total alone decides this case.
            QTest::addRow("%s past the total", qPrintable(kind)) << name << zeros << 2 * mb << 100000LL << false;
            QTest::addRow("%s past the ratio", qPrintable(kind)) << name << zeros << 64 * mb << 100LL << false;
            QTest::addRow("%s within both", qPrintable(kind)) << name << noise << 2 * mb << 100LL << true;
        }
    }
    void archiveBombsAreRefused() {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(qint64, maxBytes);
        QFETCH(qint64, ratio);
        QFETCH(bool, unpacks);
        const QString archive = Local(name);
        const QMap<QString, QByteArray> files{{QStringLiteral("chair.max"), content},
                                              {QStringLiteral("maps/wood.jpg"), content}};
        if (name.endsWith(QLatin1String(".zip")))
            QVERIFY(Zip(archive, {ZipFile("chair.max", content), ZipFile("maps/wood.jpg", content)}));
        else
            QVERIFY(Make3vq(archive, files));
        // Set after the archive is built and before it is unpacked; cleanup restores the limits
        // even when a check below returns early.
        UnpackLimits::SetLimits(maxBytes, ratio, 1024 * 1024);
        QCOMPARE(PopupDetailAndDownload::UnzipWorker(7, archive), unpacks);
        if (unpacks) {
            QCOMPARE(FileTree(UnpackFolder::Of(archive)), files);
            return;
        }
        QCOMPARE(Leftovers(m_models), QStringList{name});
        // The models folder alone would not show a file unpacked elsewhere, so the whole download
        // folder is searched as well. The archive must be the only file in it.
        QCOMPARE(FileTree(m_root).keys(), QStringList{QDir(m_root).relativeFilePath(archive)});
    }

    // Entries that would land outside the unpack folder refuse the whole archive, and nothing is written.
    void hostileEntriesAreRefused_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("zip with ..") << "zip ..";
        QTest::newRow("zip with an absolute path") << "zip /";
        QTest::newRow("zip with a link") << "zip link";
        QTest::newRow("3vq with ..") << "3vq ..";
        QTest::newRow("3vq with an absolute path") << "3vq /";
        QTest::newRow("3vq with a link") << "3vq link";
    }
    void hostileEntriesAreRefused() {
        QFETCH(QString, kind);
        const QString outside = QDir::home().filePath(QStringLiteral("outside"));
        // The first word of the kind picks the format, the rest picks the sort of entry.
        const QString archive = Local(kind.startsWith(QLatin1String("zip")) ? "chair.zip" : "chair.3vq");
        const QString absolute = outside + QStringLiteral("/abs.txt");
        // The first two archives start with a harmless ok.txt, which must not be left behind
        // either: one bad entry refuses the rest. The third holds a link to the outside folder and
        // then a file whose path leads through that link.
        if (kind == QLatin1String("zip .."))
            QVERIFY(Zip(archive, {ZipFile("ok.txt", "ok"), ZipFile("../x.txt", "evil")}));
        else if (kind == QLatin1String("zip /"))
            QVERIFY(Zip(archive, {ZipFile("ok.txt", "ok"), ZipFile(absolute, "evil")}));
        else if (kind == QLatin1String("zip link"))
            QVERIFY(Zip(archive, {ZipLink("escape", outside.toUtf8()), ZipFile("escape/x.txt", "evil")}));
        else {
            // 7zr stores "../" and absolute names only when told to keep the given paths.
            QTemporaryDir source;
            // 7zr runs in "in", so "../x.txt" names a file that really exists one level up and can
            // be packed under that name.
            QVERIFY(WriteFile(source.filePath(QStringLiteral("in/ok.txt")), "ok"));
            QVERIFY(WriteFile(source.filePath(QStringLiteral("x.txt")), "evil"));
            QVERIFY(WriteFile(absolute, "evil"));
            // The link's target exists by now, because writing the absolute file just before has
            // made the outside folder.
            QVERIFY(QFile::link(outside, source.filePath(QStringLiteral("in/escape"))));
            QDir().mkpath(QFileInfo(archive).path());
            QStringList arguments{"a", "-t7z", archive};
            if (kind == QLatin1String("3vq .."))
                arguments << "-spf"
                          << "ok.txt"
                          << "../x.txt";
            else if (kind == QLatin1String("3vq /"))
                arguments << "-spf"
                          << "ok.txt" << absolute;
            else
                arguments << "-snl"
                          << "ok.txt"
                          << "escape";
            QVERIFY(Run7z(source.filePath(QStringLiteral("in")), arguments + QStringList{"-p"}, kPassword));
            // This was only the source for packing. It has to be gone, or the check below could
            // not tell it from a file the unpacking wrote.
            QVERIFY(QFile::remove(absolute));
        }

        QVERIFY(!PopupDetailAndDownload::UnzipWorker(7, archive));
        QCOMPARE(Leftovers(m_models), QStringList{QFileInfo(archive).fileName()});
        QVERIFY(!QFileInfo::exists(absolute));
        // "../x.txt" could land one level above the models folder or in the download folder
        // itself, and the linked entry in the outside folder; each place is looked at.
        QVERIFY(!QFileInfo::exists(m_root + QStringLiteral("/x.txt")));
        QVERIFY(!QFileInfo::exists(QFileInfo(m_models).path() + QStringLiteral("/x.txt")));
        QVERIFY(!QFileInfo::exists(outside + QStringLiteral("/x.txt")));
    }

    void otherFilesAreLeftAlone() {
        QVERIFY(WriteFile(Local(QStringLiteral("chair.max")), "scene"));
        // True means that nothing failed, not that something was unpacked: a file of another kind
        // and an archive that does not exist both give true, and no folder is made.
        QVERIFY(PopupDetailAndDownload::UnzipWorker(7, Local(QStringLiteral("chair.max"))));
        QVERIFY(PopupDetailAndDownload::UnzipWorker(7, Local(QStringLiteral("missing.zip"))));
        QCOMPARE(Leftovers(m_models), QStringList{QStringLiteral("chair.max")});
    }

    // ---- The popup ----

    // A download that ends while the popup shows another model unpacks the finished model's archive, and a
    // failed unpacking shows on the warning line.
    void popupUnpacksTheFinishedModelsArchive() {
        CacheModel(31, QStringLiteral("a.skp"), QStringLiteral("a.zip"));
        // The other model's archive is a ".3vq": the archiver runs on the worker thread.
        CacheModel(32, QStringLiteral("b.skp"), QStringLiteral("b.3vq"));
        QVERIFY(Zip(Local(QStringLiteral("a.zip")), {ZipFile("a.max", "a")}));
        QVERIFY(Make3vq(Local(QStringLiteral("b.3vq")), {{"b.max", "b"}}));
        PopupDetailAndDownload popup(nullptr);
        popup.resize(900, 900);
        // Model 31 is on show while the download reported below is that of model 32.
        popup.SetItem(31);
        popup.show();
        QSignalSpy unzip(&popup, &IF_PopupDetailAndDownload::signal_unzip_status_changed);

        // The 2 stands for the Max file, which is the archive of the pair; the ".skp" is 1.
        popup.OnItemFinishedLoading(32, 2);
        QTRY_COMPARE(unzip.count(), 2);
        // One unpacking sends the signal twice, first with false and then with true, each time
        // with the id of the finished model and not of the shown one.
        QCOMPARE(unzip.at(0), (QList<QVariant>{32, false}));
        QCOMPARE(unzip.at(1), (QList<QVariant>{32, true}));
        QCOMPARE(ReadAll(UnpackFolder::Of(Local(QStringLiteral("b.3vq"))) + QStringLiteral("/b.max")),
                 QByteArray("b"));
        // The shown model's archive lies ready on disk and must still not be unpacked, and its
        // warning line stays hidden.
        QVERIFY(!QFileInfo::exists(UnpackFolder::Of(Local(QStringLiteral("a.zip")))));
        auto* warning = popup.findChild<QLabel*>(QStringLiteral("warning"));
        QVERIFY(warning->isHidden());

        // The shown model's own archive is broken: its note goes away and the failure is shown.
        QVERIFY(WriteFile(Local(QStringLiteral("a.zip")), "broken"));
        auto* note = popup.GetItem(2)->findChild<QLabel*>(QStringLiteral("unzipLabel"));
        popup.OnItemFinishedLoading(31, 2);
        // QTRY looks once before it runs the event loop, so the note is caught even when the
        // broken archive fails quickly.
        QTRY_VERIFY(!note->isHidden());
        // A failed unpacking sends both signals as well: two from model 32 and two from this one.
        QTRY_COMPARE(unzip.count(), 4);
        QTRY_VERIFY(note->isHidden());
        QVERIFY(!warning->isHidden());
        QCOMPARE(warning->text(), QStringLiteral("模型文件解压缩失败,请重新下载。"));
    }

    void modelWithoutSketchUpFileDragsItsMaxFile() {
        CacheModel(33, QString(), QStringLiteral("c.zip"));
        PopupDetailAndDownload popup(nullptr);
        popup.SetItem(33);
        QVERIFY(popup.GetItem(1)->isHidden());
        QVERIFY(!popup.GetItem(2)->isHidden());
        // With no SketchUp file the first item is hidden, so the drag falls to the Max item.
        QCOMPARE(popup.GetDragTarget(), popup.GetItem(2));
        MyUiDragEnableChooser* skp = popup.GetChooser(1);
        // The chooser of the missing kind swaps its active button for the inactive one and gives
        // no tooltip.
        QVERIFY(skp->findChild<My_button*>(QStringLiteral("active"))->isHidden());
        QVERIFY(!skp->findChild<My_button*>(QStringLiteral("inactive"))->isHidden());
        QVERIFY(skp->toolTip().isEmpty());
    }

    // Addresses from the service reach the web views only as web pages; the detail view keeps to the cloud
    // host.
    void popupLoadsOnlyWebPages() {
        CacheModel(34, QStringLiteral("d.skp"), QStringLiteral("d.zip"));
        PopupDetailAndDownload popup(nullptr);
        popup.resize(900, 900);
        popup.SetItem(34);
        QWebEngineView* picture = WebPageScript::EngineOf(popup.findChild<WebView*>(QStringLiteral("pictureView")));
        QWebEngineView* detail = WebPageScript::EngineOf(popup.findChild<WebView*>(QStringLiteral("detailView")));
        QVERIFY(picture && detail);
        popup.LoadDetailPage(QStringLiteral("file:///etc/passwd"), QStringLiteral("d"));
        // Nothing was loaded into this view before, so an empty address proves that the file
        // address was turned away.
        QVERIFY(picture->page()->requestedUrl().isEmpty());
        const QUrl web(Address(QStringLiteral("d_big.png")));
        popup.LoadDetailPage(web.toString(), QStringLiteral("d"));
        QCOMPARE(picture->page()->requestedUrl(), web);
        // Kept as the reference for the two links below. Its query names the shown model.
        const QUrl cloudPage = detail->page()->requestedUrl();
        QCOMPARE(cloudPage.query(), QStringLiteral("id=34&singleSide=true"));

        popup.openUrlSlot(QUrl(QStringLiteral("https://elsewhere.example/detail?id=1")));
        QCOMPARE(detail->page()->requestedUrl(), cloudPage);
        // Resolving an absolute path against the page keeps scheme and host and replaces path and
        // query, so this link stays on the same host but asks for another model.
        const QUrl another = cloudPage.resolved(QUrl(QStringLiteral("/detail?id=35")));
        popup.openUrlSlot(another);
        QCOMPARE(detail->page()->requestedUrl(), another);
    }

    void chooserStaysUnavailable() {
        QWidget holder;
        auto* chooser = new MyUiDragEnableChooser(&holder, 2);
        holder.show();
        auto* active = chooser->findChild<My_button*>(QStringLiteral("active"));
        auto* inactive = chooser->findChild<My_button*>(QStringLiteral("inactive"));
        QSignalSpy clicks(chooser, &MyUiDragEnableChooser::signal_chooser_clicked);
        QTest::mouseClick(active, Qt::LeftButton, {}, QPoint(5, 5));
        // The click reports the chooser's own kind, the 2 it was made with.
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(clicks.at(0).at(0).toInt(), 2);
        // A chosen chooser takes no click.
        chooser->SetState(true);
        QTest::mouseClick(active, Qt::LeftButton, {}, QPoint(5, 5));
        // Still the one click from before: the active button takes none while it is chosen.
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(active->GetState(), 3);

        chooser->SetUnavailable();
        // Once unavailable, the chooser stays so whichever state is set; neither value brings the
        // active button back.
        for (bool chosen : {false, true}) {
            chooser->SetState(chosen);
            QVERIFY(active->isHidden());
            QVERIFY(!inactive->isHidden());
            QVERIFY(chooser->toolTip().isEmpty());
        }
    }
};

// QTEST_MAIN creates the full application object, which the popup and its web views need.
QTEST_MAIN(TestRetiredDetail)
#include "tst_retired_detail.moc"
