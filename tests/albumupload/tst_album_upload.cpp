// Files into albums: the dialog flows with their size limit, pre-check, thumbnails and records, the upload
// queue and its timer, 3ds Max exports packed into ".3vq" archives, and the plug-in's notice lines; each
// upload as the test service receives it.
#include "AlbumUploadTestSupport.h"
#include "Cache_DataDriver.h"
#include "FakeArchiver.h"
#include "FileHelpers.h"
#include "Format7zHandler.h"
#include "ItemDriverTestSupport.h"
#include "Kiv_UserCollections_DataDriver.h"
#include "Login_DataDriver.h"
#include "Md5.h"
#include "OnWorker.h"
#include "RecordingUiNotifier.h"
#include "RegisterTransferRoles.h"
#include "TestFiles.h"
#include "TransferHistory_DataDriver.h"
#include "TransferHistoryRecord.h"

#include <QCryptographicHash>
#include <QEventLoop>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

const QString kPassword = QStringLiteral("QRT.7pm.4826");
constexpr int kAlbum = 7;
constexpr qint64 kLimit = 262144000;

// A SketchUp file whose preview picture sits inside it, as the program writes them.
const QByteArray kPreview =
    QByteArray("\x89PNG\r\n\x1a\n", 8) + "picture" + QByteArray("\x00\x00\x00\x00IEND\xae\x42\x60\x82", 12);
const QByteArray kSkpWithPreview = "SketchUp Model " + kPreview + " geometry";

QString Md5Of(const QString& path) {
    return QString::fromLatin1(GetFileMd5(path));
}

// The newest transfer record whose title (or, for a refused file, whose path) is the text.
TransferHistoryRecord RecordNamed(const QString& title) {
    QMap<int, TransferHistoryRecord> records;
    TransferHistory_DataDriver::Instance()->GetRecords(records);
    TransferHistoryRecord found;
    for (const TransferHistoryRecord& r : std::as_const(records))
        if (r.GetName() == title)
            found = r;
    return found;
}

} // namespace

class TestAlbumUpload : public QObject {
    Q_OBJECT
    ItemDriverSession m_session;
    AlbumUploadService m_album;
    RecordingUiNotifier m_notifier;
    UploadDialogs m_dialogs;
    QTemporaryDir m_rec; // what the stand-in archiver records

    Kiv_UserCollections_DataDriver* driver() { return Kiv_UserCollections_DataDriver::Instance(); }
    QString staging() const { return g_UserDataPath + QStringLiteral("Temp_Locals/"); }

    // A folder of the test's own with files laid out.
    QString Folder(QTemporaryDir& dir, const QMap<QString, QByteArray>& files) {
        for (auto it = files.cbegin(); it != files.cend(); ++it)
            WriteFile(dir.filePath(it.key()), it.value());
        return dir.path();
    }

    // Lets the queue's timer upload everything and stop.
    void Drain() { QTRY_VERIFY(!driver()->IsUploadTimerRunning()); }

    void WriteConfig(const QByteArray& archiveLines) {
        QVERIFY(WriteFile(g_AppDirPath + QStringLiteral("config.ini"),
                          "[archive]\npassword=" + kPassword.toUtf8() + "\n" + archiveLines));
        EndpointConstants::Reload();
    }

    QStringList TaskTips() {
        QStringList tips;
        for (const QString& call : m_notifier.Calls())
            if (call.startsWith(QLatin1String("task:")))
                tips << call.mid(5);
        return tips;
    }

    // The 3ds Max export the model upload window leaves: a folder with the model, its scene description and
    // a preview, and the notice that names them.
    QMap<QString, QString> Export(const QString& folder, const QString& name) {
        WriteFile(folder + QStringLiteral("/x.max"), QByteArray(3000, 'm'));
        WriteFile(folder + QStringLiteral("/maps/木纹.jpg"), "texture");
        WriteFile(folder + QStringLiteral("/main.max.dae"), "<collada/>");
        WriteFile(folder + QStringLiteral("/preview.png"), "preview picture");
        return {{QStringLiteral("model_file"), folder + QStringLiteral("/x.max")},
                {QStringLiteral("version"), QStringLiteral("2016")},
                {QStringLiteral("thumb_file"), folder + QStringLiteral("/preview.png")},
                {QStringLiteral("model_name"), name},
                {QStringLiteral("model_ctg"), QStringLiteral("12")}};
    }

private slots:
    void initTestCase() {
        QVERIFY(m_rec.isValid());
        QVERIFY(m_session.Start(QByteArray(), 2));
        DataDriver::SetRequestTimeoutMs(20000);
        WriteConfig(QByteArray());
        // The default pictures an upload without a thumbnail sends.
        for (const char* name : {"bg_skp_file.png", "bg_max_file.png", "bg_ue4_file.png"})
            QVERIFY(
                WriteFile(g_AppDirPath + QStringLiteral("etc/") + QLatin1String(name), "default picture"));
        RegisterTransferRoles();
        IF_UiNotifier::Register(&m_notifier);
        Cache_DataDriver::Instance()->SetCurrentAlbumId(kAlbum);
        qputenv("FAKE7Z_DIR", QFile::encodeName(m_rec.path()));
    }

    void cleanupTestCase() {
        IF_FileChooser::Register(nullptr);
        IF_UiNotifier::Register(nullptr);
    }

    void init() {
        m_session.service.clearRoutes();
        m_session.service.clearRequests();
        m_album.Reset();
        m_album.Install(m_session.service);
        m_notifier.Clear();
        m_dialogs = UploadDialogs();
        IF_FileChooser::Register(&m_dialogs);
    }

    void cleanup() {
        Drain();
        QFile::remove(g_AppDirPath + QStringLiteral("ext_tools/7zr"));
        QFile::remove(m_rec.filePath(QStringLiteral("mode")));
        WriteConfig(QByteArray());
    }

    // 250 MiB exactly still goes to the pre-check; a byte more gets a refused record and the tip. With
    // every file too large nothing is asked and no page is shown.
    void sizeLimit_data() {
        QTest::addColumn<QList<qint64>>("sizes");
        QTest::addColumn<int>("result");
        QTest::newRow("at the limit and above") << QList<qint64>{kLimit, kLimit + 1} << 1;
        QTest::newRow("all above") << QList<qint64>{kLimit + 1} << 0;
    }
    void sizeLimit() {
        QFETCH(QList<qint64>, sizes);
        QFETCH(int, result);
        QTemporaryDir dir;
        QStringList files;
        for (int i = 0; i < sizes.size(); ++i) {
            files << dir.filePath(QStringLiteral("big%1.skp").arg(i));
            QFile f(files.last());
            QVERIFY(f.open(QIODevice::WriteOnly) && f.resize(sizes.at(i))); // sparse
        }
        // The service refuses what passes, so nothing this large is uploaded.
        if (result > 0)
            m_album.SetGroup(Md5Of(files.first()), QStringLiteral("disabled"), 3);
        m_dialogs.files = {files};

        QCOMPARE(OnWorker([&] { return driver()->UploadFilesToAlbum(kAlbum, 1); }), result);

        const TransferHistoryRecord refused = RecordNamed(files.last());
        QCOMPARE(refused.GetLocalPath(), QStringLiteral("toobig"));
        QCOMPARE(refused.GetTransferType(), 6);
        QCOMPARE(refused.GetResultType(), 3);
        QCOMPARE(m_notifier.Count(QStringLiteral("tip:超过限制大小(250M)的模型，无法上传。")), 1);
        const QList<TestService::Request> checks = m_session.service.requestsTo(
            QByteArrayLiteral("/design/model/api/ucheck/") + QByteArray::number(kAlbum));
        QCOMPARE(checks.size(), result);
        if (result > 0) {
            QCOMPARE(checks.first().formFields().value("md5s"), Md5Of(files.first()));
            QVERIFY(m_notifier.Calls().contains(QStringLiteral("history page:6:1")));
        } else {
            QVERIFY(!m_notifier.Calls().join(QLatin1Char(',')).contains(QLatin1String("history page")));
        }
        QCOMPARE(driver()->AddQueuedUploadsOfAlbum(kAlbum, nullptr), 0);
    }

    // The thumbnail of a SketchUp file: a picture of the same name (jpg before png), else the preview cut
    // out of the file and saved beside it under the name's own base, the model left as it was.
    void sketchUpThumbnails_data() {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("pictures");
        QTest::addColumn<QString>("thumb");
        QTest::newRow("jpg wins over png") << "chair.skp" << QByteArray("no preview")
                                           << QStringList{"chair.png", "chair.jpg"} << "chair.jpg";
        QTest::newRow("bmp") << "chair.skp" << QByteArray("no preview") << QStringList{"chair.bmp"}
                             << "chair.bmp";
        QTest::newRow("capital suffix, embedded preview")
            << "CHAIR.SKP" << kSkpWithPreview << QStringList() << "CHAIR.png";
        QTest::newRow("dots in the name")
            << "chair.v2.skp" << kSkpWithPreview << QStringList() << "chair.v2.png";
    }
    void sketchUpThumbnails() {
        QFETCH(QString, model);
        QFETCH(QByteArray, content);
        QFETCH(QStringList, pictures);
        QFETCH(QString, thumb);
        QTemporaryDir dir;
        const QString path = dir.filePath(model);
        QVERIFY(WriteFile(path, content));
        for (const QString& p : pictures)
            QVERIFY(WriteFile(dir.filePath(p), "picture " + p.toUtf8()));
        m_dialogs.files = {{path}};

        QCOMPARE(OnWorker([&] { return driver()->UploadFilesToAlbum(kAlbum, 1); }), 1);
        Kiv_UserCollections_DataDriver::ItemMap queued;
        QCOMPARE(driver()->AddQueuedUploadsOfAlbum(kAlbum, &queued), 1);
        QCOMPARE(queued.value(1).GetThumbUrl(), dir.filePath(thumb));
        QVERIFY(m_notifier.Calls().contains(QStringLiteral("history page:3:1")));
        QCOMPARE(ReadAll(path), content);
        if (pictures.isEmpty())
            QCOMPARE(ReadAll(dir.filePath(thumb)), kPreview);

        QTRY_COMPARE(m_album.Uploads().size(), 1);
        const AlbumUploadService::Upload upload = m_album.Uploads().first();
        QCOMPARE(upload.path, QStringLiteral("/design//model/api/album/%1").arg(kAlbum));
        QCOMPARE(upload.files.value("skp_model"), path);
        QCOMPARE(upload.files.value("thumb"), dir.filePath(thumb));
        QCOMPARE(upload.texts.value("md5"), Md5Of(path));
        QCOMPARE(
            RecordNamed(QStringLiteral("我的模型上传:%1").arg(QFileInfo(path).baseName())).GetLocalPath(),
            path);
    }

    // What the pre-check reports: a model collected elsewhere ("colls") is added to the album by reference
    // with its tip; "exists" and "disabled" are neither added nor queued and get no tip; a new file is
    // queued.
    void preCheckGroups_data() {
        QTest::addColumn<int>("addStatus");
        QTest::addColumn<QString>("addTip");
        QTest::newRow("added") << 201 << ",成功";
        QTest::newRow("add refused") << 500 << ",失败;error:server add fail.可能已经收藏了";
    }
    void preCheckGroups() {
        QFETCH(int, addStatus);
        QFETCH(QString, addTip);
        QTemporaryDir dir;
        QStringList files;
        for (const char* name : {"a", "b", "c", "d"}) {
            files << dir.filePath(QLatin1String(name) + QStringLiteral(".skp"));
            QVERIFY(WriteFile(files.last(), kSkpWithPreview + name));
        }
        m_album.SetGroup(Md5Of(files.at(0)), QStringLiteral("colls"), 55);
        m_album.SetGroup(Md5Of(files.at(1)), QStringLiteral("exists"), 56);
        m_album.SetGroup(Md5Of(files.at(2)), QStringLiteral("disabled"), 57);
        m_album.SetAddStatus(addStatus);
        m_dialogs.files = {files};

        QCOMPARE(OnWorker([&] { return driver()->UploadFilesToAlbum(kAlbum, 1); }), 4);

        const QList<TestService::Request> added = m_session.service.requestsTo("/design/album/api/pic");
        QCOMPARE(added.size(), 1);
        QCOMPARE(added.first().formFields().value("object_id"), QStringLiteral("55"));
        QCOMPARE(added.first().formFields().value("album"), QString::number(kAlbum));
        QCOMPARE(TaskTips(), QStringList{QStringLiteral("我的模型上传:a") + addTip});
        Kiv_UserCollections_DataDriver::ItemMap queued;
        QCOMPARE(driver()->AddQueuedUploadsOfAlbum(kAlbum, &queued), 1);
        QCOMPARE(queued.value(1).GetSkpFile(), files.at(3));
        // The refused files carry the pre-check's records only.
        QCOMPARE(RecordNamed(files.at(1)).GetLocalPath(), QStringLiteral("exists"));
        QCOMPARE(RecordNamed(files.at(2)).GetLocalPath(), QStringLiteral("disabled"));
        QCOMPARE(RecordNamed(QStringLiteral("我的模型上传:b")).GetId(), 0);
        QTRY_COMPARE(m_album.Uploads().size(), 1);
    }

    // An enterprise album first asks models or textures: closing the box ends the flow before any file
    // dialog, "上传贴图" leads to the JPG dialog and uploads the picture as its own thumbnail.
    void enterpriseAlbumChoice_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("title");
        QTest::newRow("box closed") << 0 << QString() << 0 << QString();
        QTest::newRow("textures") << 2
                                  << QStringLiteral(
                                         "files|选择要上传的贴图文件-JPG格式,可多项选择|JPG Files (*.jpg)")
                                  << 1 << QStringLiteral("我的贴图上传:wood");
        QTest::newRow("models")
            << 1
            << QStringLiteral(
                   "files|选择要上传的模型文件-可多项选择,同名的缩略图片文件请放同一目录下,模型应小于250M|"
                   "SketchUp Files (*.skp)")
            << 1 << QStringLiteral("我的模型上传:wood");
    }
    void enterpriseAlbumChoice() {
        QFETCH(int, answer);
        QFETCH(QString, dialog);
        QFETCH(int, result);
        QFETCH(QString, title);
        QTemporaryDir dir;
        const QString file =
            dir.filePath(answer == 2 ? QStringLiteral("wood.jpg") : QStringLiteral("wood.skp"));
        QVERIFY(WriteFile(file, kSkpWithPreview));
        m_dialogs.boxAnswer = answer;
        m_dialogs.files = {{file}};

        QCOMPARE(OnWorker([&] { return driver()->UploadFilesToAlbum(kAlbum, 3); }), result);

        QStringList expected{QStringLiteral("answer|400x188|请选择上传的类型：||上传模型|上传贴图")};
        if (!dialog.isEmpty())
            expected << dialog;
        QCOMPARE(m_dialogs.calls, expected);
        if (result == 0) {
            QCOMPARE(m_session.service.requestCount(), 0);
            return;
        }
        QCOMPARE(RecordNamed(title).GetLocalPath(), file);
        QTRY_COMPARE(m_album.Uploads().size(), 1);
        if (answer == 2) {
            // Textures go as SketchUp-type files with the picture itself as thumbnail.
            QCOMPARE(m_album.Uploads().first().files.value("skp_model"), file);
            QCOMPARE(m_album.Uploads().first().files.value("thumb"), file);
        }
    }

    // Without a registered dialog every flow reads as cancelled, with one "[Info]" line.
    void noDialogActsAsCancelled() {
        IF_FileChooser::Register(nullptr);
        const qint64 from = ItemDriverSession::LogSize();
        QCOMPARE(OnWorker([&] { return driver()->UploadFilesToAlbum(kAlbum, 1); }), 0);
        QCOMPARE(OnWorker([&] { return driver()->UploadFilesToAlbum(kAlbum, 3); }), 0);
        QCOMPARE(OnWorker([&] { return driver()->UploadSkpFiles(); }), 0);
        QCOMPARE(OnWorker([&] { return driver()->UploadZipScenes(QString()); }), 0);
        QCOMPARE(m_session.service.requestCount(), 0);
        QCOMPARE(ItemDriverSession::LogFrom(from).count(QStringLiteral("[Info]album upload: no file dialog")),
                 4);
    }

    // A file without a thumbnail ends the batch: the file before it is queued, its own record ends as failed
    // and the file after it is not touched.
    void missingThumbnailEndsTheBatch() {
        QTemporaryDir dir;
        const QStringList files{dir.filePath("one.skp"), dir.filePath("two.skp"), dir.filePath("three.skp")};
        QVERIFY(WriteFile(files.at(0), kSkpWithPreview + "1"));
        QVERIFY(WriteFile(files.at(1), "no preview at all"));
        QVERIFY(WriteFile(files.at(2), kSkpWithPreview + "3"));
        m_dialogs.files = {files};

        QCOMPARE(OnWorker([&] { return driver()->UploadFilesToAlbum(kAlbum, 1); }), 3);

        Kiv_UserCollections_DataDriver::ItemMap queued;
        QCOMPARE(driver()->AddQueuedUploadsOfAlbum(kAlbum, &queued), 1);
        QCOMPARE(queued.value(1).GetSkpFile(), files.at(0));
        QCOMPARE(RecordNamed(QStringLiteral("我的模型上传:two")).GetResultType(), 3);
        QCOMPARE(RecordNamed(QStringLiteral("我的模型上传:three")).GetId(), 0);
        QCOMPARE(TaskTips(), QStringList{QStringLiteral("操作失败:ApiUploadFileToAlbum.生成缩略图失败")});
        QVERIFY(m_notifier.Calls().contains(QStringLiteral("history page:3:1")));
        QVERIFY(!QFile::exists(dir.filePath("three.png")));
    }

    // The queue uploads one file at a time in order; the first tick that finds it empty stops the timer,
    // and the next flow starts it again.
    void queueUploadsOneAtATime() {
        constexpr int delay = 600;
        m_album.SetUploadDelayMs(delay);
        QTemporaryDir dir;
        QStringList files;
        for (int i = 0; i < 3; ++i) {
            files << dir.filePath(QStringLiteral("m%1.skp").arg(i));
            QVERIFY(WriteFile(files.last(), kSkpWithPreview + QByteArray::number(i)));
        }
        m_dialogs.files = {files};
        QCOMPARE(OnWorker([&] { return driver()->UploadSkpFiles(); }), 3);
        QVERIFY(driver()->IsUploadTimerRunning());
        QTRY_COMPARE(m_album.Uploads().size(), 3);
        const QList<AlbumUploadService::Upload> uploads = m_album.Uploads();
        for (int i = 0; i < 3; ++i)
            QCOMPARE(uploads.at(i).files.value("skp_model"), files.at(i));
        // Each upload starts only after the answer to the one before.
        QVERIFY(uploads.at(1).arrivedMs - uploads.at(0).arrivedMs >= delay);
        QVERIFY(uploads.at(2).arrivedMs - uploads.at(1).arrivedMs >= delay);
        QTRY_VERIFY(!driver()->IsUploadTimerRunning());

        m_album.SetUploadDelayMs(0);
        m_dialogs.files = {{files.first()}};
        QCOMPARE(OnWorker([&] { return driver()->UploadSkpFiles(); }), 1);
        QVERIFY(driver()->IsUploadTimerRunning());
        QTRY_COMPARE(m_album.Uploads().size(), 4);
    }

    // An upload waiting for the service holds no wait of the window: with the queue's upload held, a local
    // loop told to end 100 ms after the upload reached the service ends while the upload still waits and
    // its task is still first in the queue. Released, the album hears of its end and the task leaves.
    void aHeldUploadHoldsNoWaitOfTheWindow() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("held.skp"));
        QVERIFY(WriteFile(file, kSkpWithPreview));
        // As the album page hears it: on its own thread, whichever thread the upload ran on.
        QObject page;
        QStringList done;
        connect(driver(), &Kiv_UserCollections_DataDriver::signal_file_upload_done, &page,
                [&](bool ended, const QString&, const QString& answer) {
                    done << (ended ? QStringLiteral("ended:") + answer : QStringLiteral("begun"));
                });
        m_session.service.holdReplies("/design//model/api/album/");
        driver()->AppendUploadTask(UploadFileTask(kAlbum, QString(), file, Md5Of(file), 1));
        driver()->StartUploadTimer();

        QEventLoop window;
        QTimer held;
        connect(&held, &QTimer::timeout, &window, [&] {
            // An upload that was never held ends the wait too, and fails below.
            const bool ended = m_album.Uploads().size() == 1 && !driver()->IsQueuedUploadUnderWay();
            if (m_session.service.heldCount() == 0 && !ended)
                return;
            held.stop();
            QTimer::singleShot(100, &window, &QEventLoop::quit);
        });
        held.start(10);
        window.exec();
        const bool uploadStillWaits = m_session.service.heldCount() == 1 &&
                                      driver()->IsQueuedUploadUnderWay() &&
                                      driver()->AddQueuedUploadsOfAlbum(kAlbum, nullptr) == 1;

        m_session.service.releaseHeld();
        Drain();
        QVERIFY2(uploadStillWaits, "the local loop ended only after the upload had come back");
        QVERIFY(!driver()->IsQueuedUploadUnderWay());
        QCOMPARE(driver()->AddQueuedUploadsOfAlbum(kAlbum, nullptr), 0);
        QCOMPARE(m_album.Uploads().size(), 1);
        QCOMPARE(m_album.Uploads().first().files.value("skp_model"), file);
        QTRY_COMPARE(done, (QStringList{"begun", R"(ended:{"status":200})"}));
    }

    // The flows without a pre-check: a model the service already holds is added by reference; a file that is
    // no SketchUp file goes as a 3ds Max file, a UE4 package with its picture or the default one.
    void lookupFlows_data() {
        QTest::addColumn<bool>("zip");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<bool>("known");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("thumb");
        QTest::newRow("skp") << false << "m.skp" << QString() << false << "skp_model"
                             << "m.png";
        QTest::newRow("other file as 3ds Max") << false << "m.max" << QString() << false << "max_model"
                                               << "{APP}etc/bg_max_file.png";
        QTest::newRow("known model") << false << "m.skp" << QString() << true << QString() << QString();
        QTest::newRow("package with picture") << true << "scene.zip"
                                              << "scene.jpg" << false << "ue4_model"
                                              << "scene.jpg";
        QTest::newRow("package alone") << true << "scene.zip" << QString() << false << "ue4_model"
                                       << "{APP}etc/bg_ue4_file.png";
        QTest::newRow("known package") << true << "scene.zip" << QString() << true << QString() << QString();
    }
    void lookupFlows() {
        QFETCH(bool, zip);
        QFETCH(QString, file);
        QFETCH(QString, picture);
        QFETCH(bool, known);
        QFETCH(QString, field);
        QFETCH(QString, thumb);
        QTemporaryDir dir;
        const QString path = dir.filePath(file);
        QVERIFY(WriteFile(path, kSkpWithPreview));
        if (!picture.isEmpty())
            QVERIFY(WriteFile(dir.filePath(picture), "picture"));
        if (known)
            m_album.SetKnown(Md5Of(path), 77);
        m_dialogs.files = {{path}};

        QCOMPARE(
            OnWorker([&] { return zip ? driver()->UploadZipScenes(QString()) : driver()->UploadSkpFiles(); }),
            1);

        QCOMPARE(m_dialogs.calls.size(), 1);
        QVERIFY(m_dialogs.calls.first().startsWith(zip ? QLatin1String("file|") : QLatin1String("files|")));
        const QString title = QStringLiteral("我的模型上传:%1").arg(QFileInfo(path).baseName());
        if (known) {
            QCOMPARE(
                m_session.service.requestsTo("/design/album/api/pic").first().formFields().value("object_id"),
                QStringLiteral("77"));
            QCOMPARE(TaskTips(), QStringList{title + QStringLiteral(",成功")});
            QCOMPARE(driver()->AddQueuedUploadsOfAlbum(kAlbum, nullptr), 0);
            return;
        }
        QTRY_COMPARE(m_album.Uploads().size(), 1);
        const AlbumUploadService::Upload upload = m_album.Uploads().first();
        QCOMPARE(upload.files.value(field), path);
        thumb.replace(QStringLiteral("{APP}"), g_AppDirPath + QLatin1Char('/'));
        QCOMPARE(upload.files.value("thumb"),
                 thumb.startsWith(QLatin1Char('/')) ? thumb : dir.filePath(thumb));
    }

    // A 3ds Max export inside or outside the staging root: "_etc" gets the scene description and the
    // preview, the archive opens with the archive password only and holds neither, the plug-in's own
    // folder stays as it was, and after the upload the staging is gone.
    void maxExport_data() {
        QTest::addColumn<bool>("outside");
        QTest::newRow("outside the staging root") << true;
        QTest::newRow("inside the staging root") << false;
    }
    void maxExport() {
        QFETCH(bool, outside);
        QTemporaryDir plugin;
        const QString exportFolder = outside ? plugin.filePath(QStringLiteral("椅子 export"))
                                             : staging() + QStringLiteral("椅子 export");
        QMap<QString, QString> notice = Export(exportFolder, QStringLiteral("扶手椅"));
        const QMap<QString, QByteArray> before = FileTree(exportFolder);
        const QString folder = outside ? staging() + QStringLiteral("椅子 export") : exportFolder;
        QSignalSpy changed(driver(), &Kiv_UserCollections_DataDriver::signal_file_upload_list_changed);

        OnWorker([&] { driver()->Convert3rdMaxPluginNoticeToUploadFileTask(notice); });
        // Counted before the archive checks below run their own event loops, in which the upload moves on and
        // tells of its end.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(TaskTips(), QStringList{"开始上传MAX新模型到云端，可以从客户端传输记录中查看进度。"});

        QVERIFY(!QFileInfo::exists(folder));
        if (outside)
            QCOMPARE(FileTree(exportFolder), before);
        QCOMPARE(
            FileTree(folder + QStringLiteral("_etc")),
            (QMap<QString, QByteArray>{{"main.dae", "<collada/>"}, {"model_kiv.png", "preview picture"}}));
        // A copy: the archive checks run event loops, and on a loaded machine the upload may end in the first
        // and take the staging with it.
        QTemporaryDir kept;
        const QString archive = kept.filePath(QStringLiteral("export.3vq"));
        QVERIFY(QFile::copy(folder + QStringLiteral(".3vq"), archive));
        QTemporaryDir out;
        QVERIFY(
            !Format7zHandler(QString(), QStringLiteral("wrong")).Call7zWithArgs(false, archive, out.path()));
        QTemporaryDir unpacked;
        QVERIFY(Format7zHandler(QString(), kPassword).Call7zWithArgs(false, archive, unpacked.path()));
        QCOMPARE(FileTree(unpacked.path()).keys(),
                 (QStringList{"椅子 export/maps/木纹.jpg", "椅子 export/x.max"}));

        QTRY_COMPARE(m_album.Uploads().size(), 1);
        const AlbumUploadService::Upload upload = m_album.Uploads().first();
        QCOMPARE(upload.texts.value("name"), QStringLiteral("扶手椅"));
        QCOMPARE(upload.texts.value("category"), QStringLiteral("12"));
        QCOMPARE(upload.texts.value("max_md5"),
                 QString::fromLatin1(
                     QCryptographicHash::hash(QByteArray(3000, 'm'), QCryptographicHash::Md5).toHex()));
        QCOMPARE(upload.files.value("max_model"), folder + QStringLiteral(".3vq"));
        QCOMPARE(upload.files.value("thumb"), folder + QStringLiteral("_etc/model_kiv.png"));
        QTRY_VERIFY(!QFileInfo::exists(folder + QStringLiteral(".3vq")));
        QTRY_VERIFY(!QFileInfo::exists(folder + QStringLiteral("_etc")));
        if (outside)
            QCOMPARE(FileTree(exportFolder), before);
    }

    // The archiver gets the staged folder and a fresh archive, the password only on its standard input; the
    // log never holds it.
    void maxExportArchiverCall() {
        QVERIFY(InstallFakeArchiver(g_AppDirPath + QStringLiteral("ext_tools/7zr")));
        QTemporaryDir plugin;
        QMap<QString, QString> notice = Export(plugin.filePath(QStringLiteral("chair")), QStringLiteral("c"));
        const QString folder = staging() + QStringLiteral("chair");
        // A stale staging of the same name stays untouched: the export gets a name of its own.
        QVERIFY(WriteFile(folder + QStringLiteral(".3vq"), "stale archive"));
        const QString fresh = folder + QStringLiteral("_1");

        OnWorker([&] { driver()->Convert3rdMaxPluginNoticeToUploadFileTask(notice); });

        QCOMPARE(FakeArchiverArgs(m_rec.path()),
                 (QStringList{"a", "-t7z", fresh + ".3vq", fresh, "-r", "-p"}));
        QCOMPARE(ReadAll(m_rec.filePath("stdin")), kPassword.toUtf8() + "\n");
        QCOMPARE(ReadAll(folder + QStringLiteral(".3vq")), QByteArray("stale archive"));
        QTRY_COMPARE(m_album.Uploads().size(), 1);
        QVERIFY(!ReadAll(LogWriter::LogFilePath()).contains(kPassword.toUtf8()));
        QFile::remove(folder + QStringLiteral(".3vq"));
    }

    // An archiver that fails or runs past the limit: nothing is deleted or queued, the record ends as failed
    // and the user is told.
    void maxExportPackFails_data() {
        QTest::addColumn<QByteArray>("mode");
        QTest::newRow("exits 2") << QByteArray("exit2");
        QTest::newRow("hangs") << QByteArray("hang");
    }
    void maxExportPackFails() {
        QFETCH(QByteArray, mode);
        QVERIFY(InstallFakeArchiver(g_AppDirPath + QStringLiteral("ext_tools/7zr")));
        QVERIFY(WriteFile(m_rec.filePath("mode"), mode));
        WriteConfig("archiver_time_limit_ms=1000\n");
        QTemporaryDir plugin;
        const QString name = QStringLiteral("failing ") + QString::fromLatin1(mode);
        const QString model = QString::fromLatin1(mode);
        QMap<QString, QString> notice = Export(plugin.filePath(name), model);
        const QMap<QString, QByteArray> before = FileTree(plugin.filePath(name));

        OnWorker([&] { driver()->Convert3rdMaxPluginNoticeToUploadFileTask(notice); });

        QCOMPARE(FileTree(plugin.filePath(name)), before);
        const QString folder = staging() + name;
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/x.max")));
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral(".3vq")));
        const TransferHistoryRecord record = RecordNamed(QStringLiteral("我的模型上传:") + model);
        QCOMPARE(record.GetResultType(), 3);
        QCOMPARE(TaskTips(),
                 QStringList{QStringLiteral("我的模型上传:%1,失败;error:model pack fail.").arg(model)});
        QVERIFY(!driver()->IsUploadTimerRunning());
        QCOMPARE(driver()->AddQueuedUploadsOfAlbum(kAlbum, nullptr), 0);
        DeleteDirectory(folder, false);
        DeleteDirectory(folder + QStringLiteral("_etc"), false);
    }

    // A notice with too few entries or a missing model only logs.
    void maxExportNoticeErrors_data() {
        QTest::addColumn<bool>("complete");
        QTest::addColumn<QString>("line");
        QTest::newRow("four entries")
            << false << "[Warn]Convert3rdMaxPluginNoticeToUploadFileTask: error -0.";
        QTest::newRow("missing model")
            << true << "[Warn]Convert3rdMaxPluginNoticeToUploadFileTask: error -1:/no/x.max";
    }
    void maxExportNoticeErrors() {
        QFETCH(bool, complete);
        QFETCH(QString, line);
        QMap<QString, QString> notice{
            {"model_file", "/no/x.max"}, {"version", "1"}, {"thumb_file", "/no/p.png"}, {"model_name", "n"}};
        if (complete)
            notice.insert("model_ctg", "3");
        const qint64 from = ItemDriverSession::LogSize();
        OnWorker([&] { driver()->Convert3rdMaxPluginNoticeToUploadFileTask(notice); });
        QVERIFY(ItemDriverSession::LogFrom(from).contains(line));
        QVERIFY(m_notifier.Calls().isEmpty());
        QCOMPARE(m_session.service.requestCount(), 0);
    }

    // A notice line stages the model and its further files below S (the staging root and the model's base
    // name), keeps their paths less a drive, refuses any path with "..", and queues the archive without an
    // album.
    void noticeLine() {
        QTemporaryDir models;
        const QString m = models.path();
        QVERIFY(WriteFile(m + QStringLiteral("/x.max"), "max model"));
        QVERIFY(WriteFile(m + QStringLiteral("/maps/t.jpg"), "texture"));
        QVERIFY(WriteFile(m + QStringLiteral("/secret.txt"), "secret"));
        const QString line =
            QStringLiteral("a|b|%1/x.max||%1/maps/t.jpg|C:/../../escaped.txt|%1/maps/../secret.txt").arg(m);
        const qint64 from = ItemDriverSession::LogSize();

        driver()->HandleMaxNoticeLine(line);

        const QString s = staging() + QStringLiteral("x");
        QCOMPARE(ReadAll(s + QStringLiteral("/x.max")), QByteArray("max model"));
        QCOMPARE(ReadAll(s + m + QStringLiteral("/maps/t.jpg")), QByteArray("texture"));
        QVERIFY(!QFileInfo::exists(g_UserDataPath + QStringLiteral("escaped.txt")));
        QVERIFY(!QFileInfo::exists(s + m + QStringLiteral("/secret.txt")));
        QCOMPARE(ItemDriverSession::LogFrom(from).count(QStringLiteral("[Warn]HandleMaxNoticeLine: refused")),
                 2);
        QVERIFY(QFileInfo(s + QStringLiteral(".3vq")).size() > 0);
        QCOMPARE(driver()->AddQueuedUploadsOfAlbum(0, nullptr), 1);
        QCOMPARE(RecordNamed(QStringLiteral("我的模型上传:x")).GetLocalPath(), s + QStringLiteral(".3vq"));
        QTRY_COMPARE(m_album.Uploads().size(), 1);
        QCOMPARE(m_album.Uploads().first().path, QStringLiteral("/design//model/api/album/0"));
        QCOMPARE(m_album.Uploads().first().texts.value("max_md5"), Md5Of(s + QStringLiteral(".3vq")));
        DeleteDirectory(s, false);
        QFile::remove(s + QStringLiteral(".3vq"));
    }

    // An upload is an account's: a flow started while nobody is signed in (a plug-in's hand-over at the login
    // window) is refused with the tip "未登录" before it asks, stages, records or queues anything, so the
    // next account to sign in never sends it.
    void flowsOfNobodyAreRefused_data() {
        QTest::addColumn<QString>("flow");
        QTest::newRow("files of the album dialog") << "dialog";
        QTest::newRow("SketchUp files") << "skp";
        QTest::newRow("UE4 package") << "zip";
        QTest::newRow("3ds Max export") << "max";
        QTest::newRow("plug-in notice line") << "line";
    }
    void flowsOfNobodyAreRefused() {
        QFETCH(QString, flow);
        QVERIFY(InstallFakeArchiver(g_AppDirPath + QStringLiteral("ext_tools/7zr")));
        QTemporaryDir dir;
        const QString model = dir.filePath(flow == QLatin1String("zip") ? QStringLiteral("scene.zip")
                                                                        : QStringLiteral("nobody.skp"));
        QVERIFY(WriteFile(model, kSkpWithPreview));
        QVERIFY(WriteFile(dir.filePath(QStringLiteral("scene.png")), "picture"));
        QMap<QString, QString> notice =
            Export(dir.filePath(QStringLiteral("nobody")), QStringLiteral("无主"));
        QVERIFY(WriteFile(dir.filePath(QStringLiteral("line/nobody.max")), "max model"));
        const QString line = QStringLiteral("a|b|%1").arg(dir.filePath(QStringLiteral("line/nobody.max")));

        Login_DataDriver::Instance()->Reset();
        int taken = -1;
        OnWorker([&] {
            if (flow == QLatin1String("dialog"))
                taken = driver()->UploadChosenFilesToAlbum(kAlbum, {model}, false);
            else if (flow == QLatin1String("skp"))
                taken = driver()->UploadChosenSkpFiles({model});
            else if (flow == QLatin1String("zip"))
                taken = driver()->UploadZipScenes(model);
            else if (flow == QLatin1String("max"))
                driver()->Convert3rdMaxPluginNoticeToUploadFileTask(notice);
            else
                driver()->HandleMaxNoticeLine(line);
        });
        QVERIFY(taken <= 0);
        QCOMPARE(TaskTips(), QStringList{QStringLiteral("未登录")});
        QCOMPARE(m_session.service.requestCount(), 0);
        QCOMPARE(driver()->AddQueuedUploadsOfAlbum(kAlbum, nullptr), 0);
        QCOMPARE(driver()->AddQueuedUploadsOfAlbum(0, nullptr), 0);
        QVERIFY(!QFileInfo::exists(staging() + QStringLiteral("nobody")));
        QMap<int, TransferHistoryRecord> records;
        TransferHistory_DataDriver::Instance()->GetRecords(records);
        for (const TransferHistoryRecord& r : std::as_const(records))
            QVERIFY2(!r.GetName().contains(QLatin1String("nobody")) &&
                         !r.GetName().contains(QStringLiteral("无主")) &&
                         !r.GetLocalPath().contains(QLatin1String("nobody")),
                     qPrintable(r.GetName()));

        // The next sign-in sends nothing of it.
        m_session.service.clearRoutes();
        QVERIFY(m_session.SignIn(2));
        m_album.Install(m_session.service);
        Drain();
        QCOMPARE(m_album.Uploads().size(), 0);
    }

    // The notice file: made empty when missing, read on every change and emptied after its lines; a notice
    // file that cannot be opened is left alone with a tip.
    void noticeFile() {
        const QString path = g_UserDataPath + QStringLiteral("t_max");
        QVERIFY(!QFileInfo::exists(path));
        driver()->InitMaxNoticeWatcher();
        QVERIFY(QFileInfo(path).isFile());
        QCOMPARE(QFileInfo(path).size(), 0);

        const qint64 from = ItemDriverSession::LogSize();
        QVERIFY(WriteFile(path, "a|b|/no/such.max\nlast|line|/no/other.max\n"));
        QTRY_COMPARE(QFileInfo(path).size(), 0);
        QTRY_VERIFY(ItemDriverSession::LogFrom(from).contains(
            QStringLiteral("slot_noticefileChanged:_recent_txt=last|line|/no/other.max")));
        QVERIFY(m_notifier.Calls().contains(QStringLiteral("task:开始上传MAX新模型到云客户端...")));

        m_notifier.Clear();
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkpath(path));
        driver()->ReadMaxNoticeFile();
        QCOMPARE(TaskTips(), QStringList{QStringLiteral("上传MAX新模型失败:error 0")});
        QVERIFY(QFileInfo(path).isDir());
        QDir().rmdir(path);
    }
};

QTEST_GUILESS_MAIN(TestAlbumUpload)
#include "tst_album_upload.moc"
