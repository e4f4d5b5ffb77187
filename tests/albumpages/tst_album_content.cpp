#include "AlbumPagesTestSupport.h"
#include "AppSetting.h"
#include "Cache_DataDriver.h"
#include "FakeMaxHost.h"
#include "LoadFailedNotice.h"
#include "MyButtonAlphaBack.h"
#include "MyQLineEdit_Switchable.h"
#include "OnWorker.h"
#include "PathGlobals.h"
#include "TestFiles.h"
#include "content/MainPageCollectionsObjects.h"
#include "content/PageCollectionsObjects_RowItem.h"
#include "content/PageCollectionsObjects_ViewTable.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextEdit>
#include <QTest>

// The album content page of the user's own album: its head, its tiles with the upload tile and the queued
// uploads, uploads ending well or not, removing a model.
class TestAlbumContent : public AlbumPagesTestBase {
    Q_OBJECT

    QWidget* window = nullptr;
    int album = 0;
    QList<int> entries; // album entry ids in service order
    FakeMaxHost maxHost;

    MainPageCollectionsObjects* Page() {
        auto* page = new MainPageCollectionsObjects(window);
        page->resize(900, 700);
        window->show();
        const QJsonObject json = AlbumEntry(album, QStringLiteral("mine"), kUser, QStringLiteral("Ann"));
        page->SetAlbumData(QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact)));
        return page;
    }

    // The user's album with n models, the item cache's current album.
    void SeedAlbum(int n) {
        album = albums.AddAlbum(kUser, QStringLiteral("mine"));
        entries.clear();
        for (int i = 0; i < n; ++i)
            entries << albums.AddContent(album, albums.AddModel(kUser, QStringLiteral("m%1").arg(i)));
        Cache_DataDriver::Instance()->SetCurrentAlbumId(album);
    }

    // A file queued for upload into the album; its MD5 is the upload key.
    void Queue(int albumId, const QString& md5) {
        const QString path = session.appDir.filePath(md5 + QStringLiteral(".skp"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("skp");
        file.close();
        Driver()->AppendUploadTask(UploadFileTask(albumId, md5, path, md5, 1));
    }

    static PageCollectionsObjects_RowItem* Tile(QWidget* page, int key) {
        return page->findChild<PageCollectionsObjects_RowItem*>(QStringLiteral("tile_%1").arg(key));
    }
    static QString StatusOf(PageCollectionsObjects_RowItem* tile) {
        QWidget* strip = tile->findChild<QWidget*>(QStringLiteral("uploadStatus"));
        return strip->isVisibleTo(tile) ? tile->findChild<QLabel*>(QStringLiteral("uploadStatusText"))->text()
                                        : QString();
    }
    static int TileCount(QWidget* page) {
        return page->findChildren<PageCollectionsObjects_RowItem*>().size();
    }

    // The tile of the queued upload with this key, null when the page has none.
    static PageCollectionsObjects_RowItem* UploadTile(QWidget* page, const QString& key) {
        for (PageCollectionsObjects_RowItem* tile : page->findChildren<PageCollectionsObjects_RowItem*>())
            if (tile->GetUploadKey() == key)
                return tile;
        return nullptr;
    }

    // What a tile showed after each of the driver's signals for its upload, and the item it ended with.
    struct Watched {
        QStringList statuses; // "gone" once the tile is deleted
        ShowItemDataModel item;
    };
    // Runs one upload of the file <key>.skp as the queue's tick does. The watch is connected after the
    // tile's own queued connection, so it sees the tile right after the tile's slot ran and before the
    // reload that follows the upload's end rebuilds the list.
    Watched Watch(QPointer<PageCollectionsObjects_RowItem> tile, int albumId, const QString& key) {
        Watched seen;
        QObject watch;
        connect(
            Driver(), &Kiv_UserCollections_DataDriver::signal_file_upload_done, &watch,
            [&](bool, const QString& md5, const QString&) {
                if (md5 != key)
                    return;
                seen.statuses << (tile ? StatusOf(tile) : QStringLiteral("gone"));
                if (tile)
                    seen.item = tile->GetItem();
            },
            Qt::QueuedConnection);
        OnWorker([&] {
            return Driver()->ApiUploadFileToAlbum(
                albumId, 0, key, session.appDir.filePath(key + QStringLiteral(".skp")), key, QString(), 0, 1);
        });
        QCoreApplication::sendPostedEvents();
        return seen;
    }

    // Clicks the upload tile of an empty album's page; its menu, null when none came up.
    QMenu* OpenUploadMenu() {
        SeedAlbum(0);
        MainPageCollectionsObjects* page = Page();
        page->Reload();
        if (!QTest::qWaitFor([&] { return Tile(page, 0) != nullptr; }, 20000))
            return nullptr;
        PageCollectionsObjects_RowItem* upload = Tile(page, 0);
        QTest::mouseClick(upload->findChild<QWidget*>(QStringLiteral("uploadButton")), Qt::LeftButton);
        // A menu that never comes is a null for the caller to fail on.
        (void)QTest::qWaitFor([&] { return upload->GetUploadMenu() != nullptr; }, 20000);
        return upload->GetUploadMenu();
    }

    // Runs the upload queue dry, so that no test sees the uploads another one queued.
    void EmptyQueue() {
        Driver()->StartUploadTimer();
        QTRY_VERIFY_WITH_TIMEOUT(!Driver()->IsUploadTimerRunning(), 60000);
    }

private slots:
    void initTestCase() {
        QVERIFY(StartSignedIn());
        // An upload without a picture of its own sends the application's default one.
        QVERIFY(WriteFile(g_AppDirPath + QStringLiteral("etc/bg_skp_file.png"), "PNG skp"));
        HostWindow::Install(&maxHost);
    }
    void cleanupTestCase() { HostWindow::Install(nullptr); }

    void init() {
        ResetService();
        maxHost = FakeMaxHost();
        window = new QWidget;
        window->resize(1000, 720);
    }

    void cleanup() {
        AppSetting::Instance()->LoadVrIni(QString()); // no VR role
        delete window;
        QCoreApplication::sendPostedEvents();
        EmptyQueue();
    }

    void pageOneHoldsTheUploadTileAndTheQueuedUploads() {
        SeedAlbum(120);
        Queue(album, QStringLiteral("aaa"));
        Queue(album + 1000, QStringLiteral("zzz")); // another album's upload is not listed
        Queue(album, QStringLiteral("bbb"));
        Queue(album, QStringLiteral("ccc"));
        MainPageCollectionsObjects* page = Page();
        page->Reload();
        QTRY_COMPARE_WITH_TIMEOUT(TileCount(page), 20, 20000);
        QVERIFY(Tile(page, 0)->findChild<QWidget*>(QStringLiteral("uploadButton")));
        QCOMPARE(StatusOf(Tile(page, 1)), QStringLiteral("正在上传"));
        QCOMPARE(StatusOf(Tile(page, 2)), QStringLiteral("等待上传"));
        QCOMPARE(StatusOf(Tile(page, 3)), QStringLiteral("等待上传"));
        QCOMPARE(Tile(page, 4)->GetItem().GetAlbumPicId(), entries[0]);
        QCOMPARE(StatusOf(Tile(page, 4)), QString());

        // Page 2: album entries only, the 101st first.
        page->GetList()->Slot_SelectPageChanged(0, 2);
        QTRY_COMPARE_WITH_TIMEOUT(TileCount(page), 20, 20000);
        QTRY_VERIFY(Tile(page, 1) && Tile(page, 1)->GetItem().GetAlbumPicId() == entries[100]);
        QVERIFY(!Tile(page, 0));
    }

    // A model list the service did not give says so with a retry; neither a lone upload tile nor the
    // no-result picture stands for it, which read as an empty album. The retry, once the service answers,
    // shows the upload tile and the models.
    void failedListSaysSoAndRetries() {
        SeedAlbum(3);
        MainPageCollectionsObjects* page = Page();
        const QByteArray path = QByteArray("/design//album/api/pic/list/") + QByteArray::number(album);
        service.setReply(path, TestService::Reply::json("{}", 500));
        page->Reload();
        auto* notice = page->findChild<LoadFailedNotice*>(QStringLiteral("loadFailedNotice"));
        QVERIFY(notice);
        QTRY_VERIFY(notice->isVisible());
        QCOMPARE(notice->Text(), QStringLiteral("获取数据失败，请检查网络后重试。"));
        QTRY_COMPARE(page->GetList()->RunningLoads(), 0);
        QCoreApplication::processEvents();
        QCOMPARE(TileCount(page), 0);
        QVERIFY(!page->findChild<QLabel*>(QStringLiteral("noResultPicture"))->isVisible());

        service.clearRoute(path);
        QTest::mouseClick(notice->findChild<QPushButton*>(QStringLiteral("loadFailedRetry")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(TileCount(page), 4, 20000);
        QVERIFY(Tile(page, 0)->findChild<QWidget*>(QStringLiteral("uploadButton")));
        QVERIFY(!notice->isVisible());
        QVERIFY(page->GetList()->isVisible());
    }

    void uploadEndsTurnTheTileIntoAnEntryOrShowTheFailure() {
        SeedAlbum(2);
        Queue(album, QStringLiteral("aaa"));
        Queue(album, QStringLiteral("bbb"));
        MainPageCollectionsObjects* page = Page();
        page->Reload();
        QTRY_COMPARE_WITH_TIMEOUT(TileCount(page), 5, 20000);
        QPointer<PageCollectionsObjects_RowItem> first = UploadTile(page, QStringLiteral("aaa"));
        QVERIFY(first);
        QCOMPARE(StatusOf(first), QStringLiteral("正在上传"));
        QCOMPARE(StatusOf(UploadTile(page, QStringLiteral("bbb"))), QStringLiteral("等待上传"));

        // An upload into another album says nothing to this page, even under the same upload key.
        QSignalSpy done(Driver(), &Kiv_UserCollections_DataDriver::signal_file_upload_done);
        QSignalSpy listChanged(Driver(), &Kiv_UserCollections_DataDriver::signal_file_upload_list_changed);
        QCOMPARE(
            Watch(first, albums.AddAlbum(kUser, QStringLiteral("other")), QStringLiteral("aaa")).statuses,
            QStringList());
        QCOMPARE(done.size(), 0);
        QCOMPARE(listChanged.size(), 0);
        QVERIFY(first);
        QCOMPARE(StatusOf(first), QStringLiteral("正在上传"));
        QCOMPARE(TileCount(page), 5);

        // The service's 201 with the new model: the tile becomes that album entry.
        const Watched added = Watch(first, album, QStringLiteral("aaa"));
        QCOMPARE(added.statuses, (QStringList{QStringLiteral("正在上传"), QString()}));
        const AlbumServiceRole::Content made = albums.ContentsOf(album).constLast();
        QCOMPARE(added.item.GetId(), made.model);
        QCOMPARE(added.item.GetAlbumPicId(), made.id);
        QCOMPARE(listChanged.size(), 1);

        // The list rebuilds from page 1 (both uploads are still queued: this test runs them itself); the
        // service refuses the second with 403, which the driver counts as answered but the tile as failed.
        QTRY_COMPARE_WITH_TIMEOUT(TileCount(page), 6, 20000);
        QTRY_VERIFY(UploadTile(page, QStringLiteral("bbb")));
        service.setReply(QByteArray("/design//model/api/album/") + QByteArray::number(album),
                         TestService::Reply::json(R"({"status":403,"detail":"no"})", 403), "POST");
        const Watched refused = Watch(UploadTile(page, QStringLiteral("bbb")), album, QStringLiteral("bbb"));
        QCOMPARE(refused.statuses, (QStringList{QStringLiteral("正在上传"), QStringLiteral("上传失败!")}));
        QCOMPARE(listChanged.size(), 2);
        QCOMPARE(albums.ContentsOf(album).size(), 3);
    }

    void uploadMenu_data() {
        QTest::addColumn<QByteArray>("vrIni"); // "kiv_vr.ini"; none when empty
        QTest::addColumn<QStringList>("entries");
        const QStringList plain{"上传SKP模型", "-", "上传MAX模型", "从MAX内部上传模型"};
        QTest::newRow("no role file") << QByteArray() << plain;
        QTest::newRow("role 2") << QByteArray("user_role=2\n") << plain;
        QTest::newRow("VR user") << QByteArray("user_role=3\n")
                                 << plain + QStringList{"-", "上传UE4模型", "打开UE4模型上传工具",
                                                        "打开UE4材质上传工具"};
    }
    void uploadMenu() {
        QFETCH(QByteArray, vrIni);
        QFETCH(QStringList, entries);
        const QString iniPath = g_AppDirPath + QStringLiteral("kiv_vr.ini");
        QFile::remove(iniPath);
        if (!vrIni.isEmpty())
            QVERIFY(WriteFile(iniPath, vrIni));
        AppSetting::Instance()->LoadVrIni(iniPath);
        QMenu* menu = OpenUploadMenu();
        QVERIFY(menu);
        QStringList shown;
        for (QAction* action : menu->actions())
            shown << (action->isSeparator() ? QStringLiteral("-") : action->text());
        menu->hide();
        QCOMPARE(shown, entries);
    }

    void uploadFromInsideMaxTypesTheModelCommand() {
        QMenu* menu = OpenUploadMenu();
        QVERIFY(menu);
        QAction* inner = nullptr;
        for (QAction* action : menu->actions())
            if (action->text() == QStringLiteral("从MAX内部上传模型"))
                inner = action;
        QVERIFY(inner);
        menu->hide();
        inner->trigger();
        const QString line = QStringLiteral("kivcommand \"model\";");
        QCOMPARE(maxHost.steps, FakeMaxHost::raised() + FakeMaxHost::typed(line, line.size()));
    }

    void removingAModelDeletesItsEntryAndReloads() {
        SeedAlbum(2);
        MainPageCollectionsObjects* page = Page();
        page->Reload();
        QTRY_COMPARE_WITH_TIMEOUT(TileCount(page), 3, 20000);
        service.clearRequests();
        page->slot_remove_collection(0, 5); // no album entry: nothing
        QTest::qWait(100);
        QCOMPARE(service.requestCount(), 0);

        Tile(page, 1)->slot_btn_add_to_collections_clicked();
        // The removal runs on a worker: the click returns before the service has answered.
        QVERIFY(tips.isEmpty());
        QTRY_VERIFY(tips.contains(QStringLiteral("模型收藏删除成功")));
        bool deleted = false;
        for (const TestService::Request& r : service.requests())
            deleted = deleted || (r.method == "DELETE" &&
                                  r.path.endsWith("album/api/pic/" + QByteArray::number(entries[0])));
        QVERIFY(deleted);
        QCOMPARE(albums.ContentsOf(album).size(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(TileCount(page), 2, 20000);
    }

    // An album entry keeps the model's web link only for the service's own models (server type 0); the
    // item's kind, 1 for everything the service sends, has no say.
    void entryWebLinkFollowsTheServerType_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("serverType");
        QTest::addColumn<bool>("shown");
        QTest::newRow("service model") << 1 << 0 << true;
        QTest::newRow("partner model") << 1 << 2 << false;
        QTest::newRow("kind 0, partner model") << 0 << 2 << false;
    }
    void entryWebLinkFollowsTheServerType() {
        QFETCH(int, kind);
        QFETCH(int, serverType);
        QFETCH(bool, shown);
        SeedAlbum(1);
        MainPageCollectionsObjects* page = Page();
        page->Reload();
        QTRY_VERIFY_WITH_TIMEOUT(Tile(page, 1) != nullptr, 20000);
        PageCollectionsObjects_RowItem* entry = Tile(page, 1);
        ShowItemDataModel item = entry->GetItem();
        item.SetType(kind);
        item.SetServerType(serverType);
        entry->SetItemData(1, item);
        QCOMPARE(entry->findChild<QWidget*>(QStringLiteral("webLinkButton"))->isVisibleTo(entry), shown);
    }

    void headEditsReachTheServiceAsOneField() {
        SeedAlbum(0);
        MainPageCollectionsObjects* page = Page();
        page->slot_ql_project_name_changed(QStringLiteral("x&creator=5"));
        QByteArray body;
        for (const TestService::Request& r : service.requests())
            if (r.method == "PATCH" && r.path.endsWith("/album/api/" + QByteArray::number(album)))
                body = r.body;
        QCOMPARE(body, QByteArray("title=x%26creator%3D5"));
        QCOMPARE(albums.AlbumOf(album).title, QStringLiteral("x&creator=5"));

        // The head shows what the service answers, not what was typed.
        service.setPrefixHandler(
            QByteArray("/design//album/api/") + QByteArray::number(album), [](const TestService::Request&) {
                return TestService::Reply::json(R"({"id":1,"title":"served","brief":"told"})");
            });
        page->slot_ql_project_introduce_changed(QStringLiteral("typed"));
        auto* title = page->findChild<MyQLineEdit_Switchable*>(QStringLiteral("albumTitle"));
        QCOMPARE(title->findChild<QTextEdit*>()->toPlainText(), QStringLiteral("served"));
    }

    // The QR code and its caption show with the album's QR picture; an album without one shows neither,
    // not "相册二维码" under an empty square, and asks for no picture at the bare media address.
    void qrCaptionOnlyWithAPicture_data() {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<bool>("shown");
        QTest::newRow("with a QR picture") << QStringLiteral("qr/caption.png") << true;
        QTest::newRow("without") << QString() << false;
    }
    void qrCaptionOnlyWithAPicture() {
        QFETCH(QString, picture);
        QFETCH(bool, shown);
        SeedAlbum(0);
        MainPageCollectionsObjects* page = Page();
        QJsonObject json = AlbumEntry(album, QStringLiteral("t"), kUser, QStringLiteral("Ann"));
        json.insert(QStringLiteral("media_url"), service.baseUrl() + QStringLiteral("/static/"));
        json.insert(QStringLiteral("qrcode_pic"), picture);
        page->SetAlbumData(QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact)));
        QCOMPARE(page->findChild<QWidget*>(QStringLiteral("albumQrCaption"))->isVisible(), shown);
        QCOMPARE(page->findChild<QWidget*>(QStringLiteral("albumQrCode"))->isVisible(), shown);
        if (shown)
            QTRY_COMPARE(CountOf("/static/" + picture.toUtf8()), 1);
        else
            QCOMPARE(CountOf("/static/"), 0);
    }

    void headShowsCreatorQrCodeAndTags() {
        SeedAlbum(0);
        MainPageCollectionsObjects* page = Page();
        const QString longName = QString(13, QChar(0x6C49)); // 26 columns
        QJsonObject json = AlbumEntry(album, QStringLiteral("t"), kUser, longName);
        json.insert(QStringLiteral("media_url"), service.baseUrl() + QStringLiteral("/static/"));
        // A name no other page of this run fetched: the picture downloader waits while the temporary file
        // of an earlier download of the same name is young.
        json.insert(QStringLiteral("qrcode_pic"), QStringLiteral("qr/head.png"));
        json.insert(QStringLiteral("tags_name"), QStringLiteral("a,b"));
        page->SetAlbumData(QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact)));
        auto* back = page->findChild<MyButtonAlphaBack*>(QStringLiteral("backButton"));
        const QString shown = QString(12, QChar(0x6C49)) + QStringLiteral("...");
        QCOMPARE(back->findChild<QLabel*>(QStringLiteral("caption"))->text(), shown);
        QCOMPARE(back->width(), 15 * shown.size() + 20);
        QTRY_COMPARE(CountOf("/static/qr/head.png"), 1);

        // The editor hands the saved tags back: the next opening offers them.
        page->slot_ql_tags_reset(QStringLiteral("c,d"));
        page->slot_ql_tags_clicked();
        QString tagsText;
        QCOMPARE(Cache_DataDriver::Instance()->GetTagsTarget(tagsText), album);
        QCOMPARE(tagsText, QStringLiteral("c,d"));
    }
};

QTEST_MAIN(TestAlbumContent)
#include "tst_album_content.moc"
