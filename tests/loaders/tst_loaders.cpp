#include "FreeSpaceVolumes.h"
#include "LocalStoreDataDriver.h"
#include "LoopDownloaderRole.h"
#include "ModelPicLoopDownloader.h"
#include "PicAdministratorRole.h"
#include "RawStoreDb.h"
#include "RegisterTransferRoles.h"
#include "SkpFileLoopDownloader.h"
#include "SkpFileLoopDownloader2.h"
#include "TexturePicLoopDownloader.h"
#include "TransferTestSupport.h"
#include "UserSetting_DataDriver.h"
#include "UtilityLoopDownloader.h"
#include "UtilityLoopDownloaderRole.h"
#include "ZB_Stting.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <json/reader.h>
#include <json/value.h>

#include <memory>

namespace {

QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

Json::Value JsonOf(const std::string& text) {
    Json::Value v;
    Json::Reader().parse(text, v);
    return v;
}

// The queue of a model-picture loader, which a test may look into.
class VisibleModelPictures : public ModelPicLoopDownloader {
public:
    using ModelPicLoopDownloader::ModelPicLoopDownloader;
    QList<int> Queue() {
        QMutexLocker lock(&queueMutex);
        return queue;
    }
};

// A texture loader that also counts the failures its hook hears of.
class CountingTextures : public TexturePicLoopDownloader {
public:
    using TexturePicLoopDownloader::TexturePicLoopDownloader;
    QList<int> failed;
    void OnFailed(int id) override {
        failed << id;
        TexturePicLoopDownloader::OnFailed(id);
    }
    int Failures(int id) {
        QMutexLocker lock(&failureMutex);
        return failureCounts.value(id);
    }
};

} // namespace

class TestLoaders : public TransferServiceTest {
    Q_OBJECT
    QString m_images;

private slots:
    void initTestCase() {
        QVERIFY(EnterHomeAndService());
        m_images = ZB_Stting().imagesDir;
        // Before the transfer library registers its kinds the data layer gets none.
        QVERIFY(!LoopDownloaderRole::Create(LoopDownloaderRole::ModelPictures, 1, 5));
        QVERIFY(!PicAdministratorRole::Create());
        RegisterTransferRoles();
    }

    void init() { ForgetLastTest(); }

    // A relative address is taken below the static host; an absolute one, whatever the letter case of its
    // scheme, is used as it is; an empty one fails at once without a request.
    void modelPictureAddresses_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QByteArray>("requested");
        QTest::addColumn<QString>("stored");
        QTest::newRow("relative") << QStringLiteral("/pics/2020/01/02/b.jpg")
                                  << QByteArray("/static/pics/2020/01/02/b.jpg")
                                  << QStringLiteral("pics/2020/01/02/b.jpg");
        // Stored where the picture cache keeps an address of an unknown host: below its name.
        QTest::newRow("HTTP: in capitals") << QStringLiteral("HTTP://127.0.0.1:%1/static/up/2020/01/02/c.jpg")
                                           << QByteArray("/static/up/2020/01/02/c.jpg")
                                           << QStringLiteral("127.0.0.1/static/up/2020/01/02/c.jpg");
        QTest::newRow("empty") << QString() << QByteArray() << QString();
    }
    void modelPictureAddresses() {
        QFETCH(QString, address);
        QFETCH(QByteArray, requested);
        QFETCH(QString, stored);
        if (address.contains(QLatin1String("%1"))) {
            address = address.arg(service.port());
            stored = stored.arg(service.port());
        }
        service.setPrefixHandler("/static/", [](const TestService::Request& r) {
            return TestService::Reply::raw("picture of " + r.path, "image/jpeg");
        });
        std::unique_ptr<LoopDownloaderRole> loader(
            LoopDownloaderRole::Create(LoopDownloaderRole::ModelPictures, 2, 5));
        QVERIFY(loader);
        QSignalSpy pictures(loader->Notifier(), SIGNAL(Signal_one_pic_download_finished(QString)));
        QSignalSpy ends(loader->Notifier(), SIGNAL(Signal_one_thing_download_finished(int, bool)));
        QVERIFY(loader->AddTaskWithUrl(31, address, false));
        loader->WakeUp();
        QTRY_COMPARE(ends.count(), 1);
        QCOMPARE(ends.at(0), QVariantList({31, !requested.isEmpty()}));
        if (requested.isEmpty()) {
            QCOMPARE(service.requestCount(), 0);
            QCOMPARE(pictures.count(), 0);
            return;
        }
        QCOMPARE(service.lastRequest().path, requested);
        QCOMPARE(pictures.count(), 1);
        QCOMPARE(pictures.at(0).at(0).toString(), m_images + stored);
        QCOMPARE(ReadFile(m_images + stored), "picture of " + requested);
        QCOMPARE(qobject_cast<ModelPicLoopDownloader*>(loader->Notifier())->PendingUrlCount(), 0);
    }

    // A secure address is absolute like a plain one, whatever its letter case: it is fetched as it is, never
    // below the static host.
    void modelPictureSecureAddressIsAbsolute_data() {
        QTest::addColumn<QString>("address");
        QTest::newRow("https") << QStringLiteral("https://cdn.example/up/2020/01/02/a.jpg");
        QTest::newRow("HTTPS") << QStringLiteral("HTTPS://cdn.example/up/2020/01/02/b.jpg");
    }
    void modelPictureSecureAddressIsAbsolute() {
        QFETCH(QString, address);
        VisibleModelPictures loader(1); // no timer: nothing is fetched
        QVERIFY(loader.AddTaskWithUrl(5, address, false));
        QCOMPARE(loader.UrlOfId(5), address);
    }

    // A second address for a queued id replaces the first; toFront moves the id to the head.
    void queuedIdTakesTheNewerAddress() {
        service.setPrefixHandler("/static/", [](const TestService::Request& r) {
            return TestService::Reply::raw(r.path, "image/jpeg");
        });
        VisibleModelPictures loader(1); // no timer yet: the queue stays as it is
        QVERIFY(loader.AddTaskWithUrl(1, QStringLiteral("/old/2020/01/02/one.jpg"), false));
        QVERIFY(loader.AddTaskWithUrl(2, QStringLiteral("/x/2020/01/02/two.jpg"), false));
        QVERIFY(loader.AddTaskWithUrl(1, QStringLiteral("/new/2020/01/02/one.jpg"), false));
        QCOMPARE(loader.Queue(), QList<int>({1, 2}));
        QVERIFY(loader.AddTaskWithUrl(2, QStringLiteral("/x/2020/01/02/two.jpg"), true));
        QCOMPARE(loader.Queue(), QList<int>({2, 1}));
        QCOMPARE(loader.PendingUrlCount(), 2);

        QSignalSpy ends(&loader, &ModelPicLoopDownloader::Signal_one_thing_download_finished);
        loader.Init(5);
        loader.WakeUp();
        QTRY_COMPARE(ends.count(), 2);
        QCOMPARE(service.requestsTo("/static/new/2020/01/02/one.jpg").size(), 1);
        QCOMPARE(service.requestsTo("/static/old/2020/01/02/one.jpg").size(), 0);
        QCOMPARE(service.requests().first().path, QByteArray("/static/x/2020/01/02/two.jpg"));
    }

    // Texture addresses come from the local catalogue: a texture without one fails at once and uncounted, one
    // with an address is downloaded and marked loaded there.
    void texturesUseTheCatalogue() {
        service.setPrefixHandler("/static/", [](const TestService::Request& r) {
            return TestService::Reply::raw(r.path, "image/jpeg");
        });
        const QString thumb = staticUrl(QStringLiteral("tex/2020/01/02/t.jpg"));
        QVERIFY(LocalStoreDataDriver::Instance()->InsertTexture(
            JsonOf("{\"id\":9,\"name\":\"oak\",\"roomtype_ids\":\"\",\"style_ids\":\"\",\"thumb\":\"" +
                   thumb.toStdString() + "\"}")));
        CountingTextures loader(1);
        QSignalSpy pictures(&loader, &TexturePicLoopDownloader::Signal_one_pic_download_finished);
        loader.Init(5);
        QVERIFY(loader.AddTask(8)); // no such texture
        QVERIFY(loader.AddTask(9));
        loader.WakeUp();
        QTRY_COMPARE(pictures.count(), 1);
        QCOMPARE(loader.failed, QList<int>({8}));
        QCOMPARE(loader.Failures(8), 0);
        QCOMPARE(service.requestCount(), 1);
        QCOMPARE(pictures.at(0).at(0).toString(), m_images + QStringLiteral("tex/2020/01/02/t.jpg"));
        RawStoreDb db(QStringLiteral("loaders"));
        QCOMPARE(db.Row(QStringLiteral("select is_thumb_loaded from textures where id=9")),
                 QStringList({QStringLiteral("1")}));
    }

    // A model file lands in the download folder under the dated path of its address, once; the folder is read
    // before every store, so a change applies to the next file. Progress is reported on the way.
    void modelFilesFollowTheDownloadFolder() {
        service.setPrefixHandler("/static/", [](const TestService::Request& r) {
            return TestService::Reply::raw(QByteArray(3000, 'm') + r.path, "application/octet-stream");
        });
        const QString first = home.filePath(QStringLiteral("models-a"));
        const QString second = home.filePath(QStringLiteral("models-b"));
        QVERIFY(QDir().mkpath(first));
        QVERIFY(QDir().mkpath(second));
        UserSetting_DataDriver::Instance()->SetModelDownloadDir(first);

        std::unique_ptr<LoopDownloaderRole> loader(
            LoopDownloaderRole::Create(LoopDownloaderRole::ModelFiles, 1, 5));
        QSignalSpy ends(loader->Notifier(), SIGNAL(Signal_one_file_download_finished(int, bool)));
        QSignalSpy progress(loader->Notifier(),
                            SIGNAL(signal_download_progress_changed(int, qint64, qint64)));
        QVERIFY(loader->AddTaskWithUrl(520101, staticUrl(QStringLiteral("up/2020/01/02/chair.skp")), false));
        loader->WakeUp();
        QTRY_COMPARE(ends.count(), 1);
        QCOMPARE(ends.at(0), QVariantList({520101, true}));
        QVERIFY(!progress.isEmpty());
        QCOMPARE(progress.last().at(0).toInt(), 520101);
        const QString chair = first + QStringLiteral("/up/2020/01/02/chair.skp");
        QCOMPARE(ReadFile(chair), QByteArray(3000, 'm') + "/static/up/2020/01/02/chair.skp");

        UserSetting_DataDriver::Instance()->SetModelDownloadDir(second);
        QVERIFY(loader->AddTaskWithUrl(530101, staticUrl(QStringLiteral("up/2020/01/03/desk.skp")), true));
        loader->WakeUp();
        QTRY_COMPARE(ends.count(), 2);
        QCOMPARE(ends.at(1), QVariantList({530101, true}));
        QVERIFY(QFile::exists(second + QStringLiteral("/up/2020/01/03/desk.skp")));
        QVERIFY(!QFile::exists(first + QStringLiteral("/up/2020/01/03/desk.skp")));
        QCOMPARE(service.requestCount(), 2);

        // A failed file is reported as such.
        service.setReply("/static/up/2020/01/04/gone.skp", TestService::Reply::raw("no", "text/plain", 404));
        QVERIFY(loader->AddTaskWithUrl(540101, staticUrl(QStringLiteral("up/2020/01/04/gone.skp")), false));
        loader->WakeUp();
        QTRY_COMPARE(ends.count(), 3);
        QCOMPARE(ends.at(2), QVariantList({540101, false}));

        // The kind without addresses of its own does not take one.
        std::unique_ptr<LoopDownloaderRole> textures(
            LoopDownloaderRole::Create(LoopDownloaderRole::TexturePictures, 1, 5));
        QVERIFY(!textures->AddTaskWithUrl(1, QStringLiteral("/a.jpg"), false));
    }

    // A model file without an announced size stops at the model-file limit, and no model file takes more
    // than the disks of the temporary and the download folder have free: an announced length past that ends
    // the answer before it is read. A stopped file is reported failed and leaves nothing behind.
    void modelFileLimits_data() {
        QTest::addColumn<bool>("announced"); // a Content-Length is sent
        QTest::addColumn<qint64>("limit");   // the model-file limit in place of the constant; 0: the constant
        QTest::addColumn<qint64>("tempFree");   // bytes free on the disk of the temporary folder
        QTest::addColumn<qint64>("folderFree"); // on the download folder's own disk; -1: the same disk
        QTest::addColumn<bool>("stored");
        constexpr qint64 kGb = 1024LL * 1024 * 1024;
        constexpr qint64 kMb = 1024LL * 1024;
        QTest::newRow("no length, within every limit") << false << qint64(0) << kGb << qint64(-1) << true;
        QTest::newRow("no length, past the limit") << false << 2 * kMb << kGb << qint64(-1) << false;
        QTest::newRow("no length, past the free space")
            << false << qint64(0) << 2 * kMb << qint64(-1) << false;
        QTest::newRow("no length, past the download disk's free space")
            << false << qint64(0) << kGb << 2 * kMb << false;
        QTest::newRow("no length, nothing free") << false << qint64(0) << qint64(0) << qint64(-1) << false;
        QTest::newRow("free space unknown") << false << qint64(0) << qint64(-1) << qint64(-1) << true;
        QTest::newRow("announced, within every limit") << true << qint64(0) << kGb << qint64(-1) << true;
        QTest::newRow("announced, past the free space")
            << true << qint64(0) << 2 * kMb << qint64(-1) << false;
    }
    void modelFileLimits() {
        QFETCH(bool, announced);
        QFETCH(qint64, limit);
        QFETCH(qint64, tempFree);
        QFETCH(qint64, folderFree);
        QFETCH(bool, stored);
        const qint64 bytes = 3 * 1024 * 1024;
        TestService::Reply reply = TestService::Reply::raw(QByteArray(), "application/octet-stream");
        reply.streamBytes = bytes;
        reply.noContentLength = !announced;
        service.setReply("/static/up/2020/02/01/big.skp", reply);
        const QString folder = home.filePath(QStringLiteral("models-limits"));
        QDir(folder).removeRecursively();
        QVERIFY(QDir().mkpath(folder));
        UserSetting_DataDriver::Instance()->SetModelDownloadDir(folder);
        FreeSpaceVolumes volumes;
        volumes.rootFree = tempFree;
        if (folderFree >= 0)
            volumes.mounts.insert(folder, folderFree);
        Volumes::Install(&volumes);
        PicLoopDownLoader::SetMaxModelFileBytes(limit);
        auto restore = qScopeGuard([] {
            Volumes::Install(nullptr);
            PicLoopDownLoader::SetMaxModelFileBytes(0);
        });

        SkpFileLoopDownloader2 loader(1);
        QSignalSpy ends(&loader, &SkpFileLoopDownloader::Signal_one_file_download_finished);
        loader.Init(30);
        QVERIFY(loader.AddTaskWithUrl(610101, staticUrl(QStringLiteral("up/2020/02/01/big.skp")), true));
        loader.WakeUp();
        QTRY_COMPARE(ends.count(), 1);
        QCOMPARE(ends.at(0), QVariantList({610101, stored}));
        const QString file = folder + QStringLiteral("/up/2020/02/01/big.skp");
        QCOMPARE(QFileInfo(file).size(), stored ? bytes : 0);
        QVERIFY(!QFile::exists(ZB_Stting().tempImagesDir + QStringLiteral("big.skp")));
    }

    // The catalogue's own file loader takes the address of a model from the local catalogue, below the
    // static host, and marks the file loaded there.
    void catalogueFileLoaderReadsTheStore() {
        service.setPrefixHandler("/static/", [](const TestService::Request& r) {
            return TestService::Reply::raw(r.path, "application/octet-stream");
        });
        const QString folder = home.filePath(QStringLiteral("models-c"));
        QVERIFY(QDir().mkpath(folder));
        UserSetting_DataDriver::Instance()->SetModelDownloadDir(folder);
        QVERIFY(LocalStoreDataDriver::Instance()->InsertModel(
            JsonOf("{\"id\":61,\"name\":\"sofa\",\"roomtype_ids\":\"\",\"style_ids\":\"\",\"thumb\":\"\","
                   "\"max_model\":\"\",\"skp_model\":\"/m/2020/01/02/sofa.skp\"}")));
        SkpFileLoopDownloader loader(1);
        QSignalSpy ends(&loader, &SkpFileLoopDownloader::Signal_one_file_download_finished);
        loader.Init(5);
        QVERIFY(loader.AddTask(61));
        QVERIFY(loader.AddTask(62)); // not in the catalogue: fails at once
        loader.WakeUp();
        QTRY_COMPARE(ends.count(), 2);
        QCOMPARE(ends.at(0), QVariantList({61, true}));
        QCOMPARE(ends.at(1), QVariantList({62, false}));
        QCOMPARE(ReadFile(folder + QStringLiteral("/m/2020/01/02/sofa.skp")),
                 QByteArray("/static/m/2020/01/02/sofa.skp"));
        RawStoreDb db(QStringLiteral("loaders"));
        QCOMPARE(db.Row(QStringLiteral("select is_skp_model_loaded from models where id=61")),
                 QStringList({QStringLiteral("1")}));
    }

    // The shared picture downloader keeps the dated path below its root, or only the file name.
    void utilityNaming_data() {
        QTest::addColumn<bool>("dated");
        QTest::addColumn<QString>("stored");
        QTest::newRow("file name") << false << QStringLiteral("p.png");
        QTest::newRow("dated path") << true << QStringLiteral("img/2019/01/02/p.png");
    }
    void utilityNaming() {
        QFETCH(bool, dated);
        QFETCH(QString, stored);
        service.setReply("/static/img/2019/01/02/p.png", TestService::Reply::raw("png", "image/png"));
        const QString root = home.filePath(QStringLiteral("HeadImage/tasks/%1").arg(dated));
        const QString temp = home.filePath(QStringLiteral("HeadImage/tmp"));
        QVERIFY(QDir().mkpath(temp));
        std::unique_ptr<UtilityLoopDownloaderRole> loader(
            UtilityLoopDownloaderRole::Create(temp, root, dated, 1, 5));
        QVERIFY(loader);
        QSignalSpy pictures(loader->Notifier(), SIGNAL(Signal_one_pic_download_finished(QString)));
        // The role's queueing wakes the downloader itself: its callers have no WakeUp.
        QVERIFY(loader->AddTaskWithUrl(3, staticUrl(QStringLiteral("img/2019/01/02/p.png")), false));
        QTRY_COMPARE(pictures.count(), 1);
        QCOMPARE(pictures.at(0).at(0).toString(), root + QLatin1Char('/') + stored);
        QCOMPARE(ReadFile(root + QLatin1Char('/') + stored), QByteArray("png"));
    }
};

QTEST_GUILESS_MAIN(TestLoaders)
#include "tst_loaders.moc"
