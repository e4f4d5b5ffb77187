// The my-albums page (316): its sub-pages, the album index with its tiles, covers, paging, tag filter and
// deletion, against the test service's album role; the tags line reaches the tags editor and back.
#include "MyAlbumsTestSupport.h"
#include "C_TextButton.h"
#include "HeldReplyClick.h"
#include "WorkerCallsSettled.h"
#include "IF_SelectPagesBar.h"
#include "mine/MainPageCollections.h"
#include "mine/MainPageCollectionsIndex.h"
#include "mine/MainPageCollectionsNoAlbum.h"
#include "RecordingAlbumContent.h"
#include "mine/PageCollectionsIndex_RowItem.h"
#include "mine/PageCollectionsIndex_ViewTable.h"
#include "mine/PageCollectionsNoAlbum_RowItem.h"
#include "mine/PageCollectionsNoAlbum_ViewTable.h"
#include "CacheItemState.h"
#include "LoadFailedNotice.h"
#include "LocalStoreDataDriver.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QScrollArea>
#include <QScrollBar>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

const QByteArray kListPath = "/design//album/api/list/4242";

QByteArray Png() {
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QString JsonField(const QString& json, const char* key) {
    return QJsonDocument::fromJson(json.toUtf8()).object().value(QLatin1String(key)).toString();
}

bool HasPicture(const QLabel* label) {
    return !label->pixmap().isNull();
}

// Counts the paints of a tile's title while it still shows the template text, that is of a tile that is not
// filled yet.
class TemplatePaints : public QObject {
public:
    int count = 0;
    TemplatePaints() { qApp->installEventFilter(this); }
    ~TemplatePaints() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->objectName() == QLatin1String("titleLabel")) {
            auto* label = qobject_cast<QLabel*>(watched);
            if (label && label->text() == QStringLiteral("这是一个测试相册"))
                ++count;
        }
        return false;
    }
};

} // namespace

class TestMyAlbumsPage : public MyAlbumsTestBase {
    Q_OBJECT

    MainPageCollections* page = nullptr;

    MainPageCollectionsIndex* Index() const { return page->IndexPage(); }
    QWidget* Hint() const { return Index()->findChild<QWidget*>("hintLabel"); }
    IF_SelectPagesBar* PageBar() const { return Index()->findChild<IF_SelectPagesBar*>("pageBar"); }
    RecordingAlbumContent* Content() const {
        return dynamic_cast<RecordingAlbumContent*>(page->ContentPage());
    }

    QList<PageCollectionsIndex_RowItem*> Tiles() const {
        QList<PageCollectionsIndex_RowItem*> out;
        for (QWidget* row : Index()->Table()->Rows())
            out << static_cast<PageCollectionsIndex_RowItem*>(row);
        return out;
    }
    QList<int> TileIds() const {
        QList<int> ids;
        for (auto* tile : Tiles())
            ids << tile->GetAlbumId();
        return ids;
    }
    PageCollectionsIndex_RowItem* Tile(int albumId) const {
        for (auto* tile : Tiles())
            if (tile->GetAlbumId() == albumId)
                return tile;
        return nullptr;
    }
    bool WaitForTiles(const QList<int>& ids) const {
        // Tiles added to the shown table become visible once the event loop has run.
        return QTest::qWaitFor(
            [&] {
                if (TileIds() != ids)
                    return false;
                for (auto* tile : Tiles())
                    if (!tile->isVisible())
                        return false;
                return true;
            },
            StateWaitMs());
    }
    QList<TestService::Request> Lists() const { return RequestsTo("GET", kListPath); }
    void InstallCovers() {
        service.setPrefixHandler("/static/c", [](const TestService::Request&) {
            return TestService::Reply::raw(Png(), "image/png");
        });
    }

    // The album list answers these albums of user 4242 (JSON objects as the service sends them).
    void AnswerList(const QJsonArray& results) {
        const QByteArray body =
            QJsonDocument(QJsonObject{{"count", int(results.size())}, {"results", results}}).toJson();
        service.setReply(kListPath, TestService::Reply::json(body), "GET");
    }
    QJsonObject AlbumObject(int id, const QString& cover, const QString& tags = QString(),
                            int creator = kUser) {
        return QJsonObject{{"id", id},
                           {"title", QStringLiteral("相册%1").arg(id)},
                           {"media_url", service.roleBase("static")},
                           {"cover", cover},
                           {"model_num", 3},
                           {"tags_name", tags},
                           {"creator", QJsonObject{{"id", creator}}}};
    }

    // The model tiles of the unfiled models page, by model id, once the list has loaded and shows them.
    QMap<int, BrowseModeSmall_RowItem*> ModelTiles() const {
        QMap<int, BrowseModeSmall_RowItem*> out;
        for (QWidget* row : page->NoAlbumPage()->Table()->Rows())
            if (auto* tile = qobject_cast<BrowseModeSmall_RowItem*>(row))
                out.insert(tile->GetItem().GetId(), tile);
        return out;
    }
    bool WaitForModelTiles(const QList<int>& ids) const {
        return QTest::qWaitFor(
            [&] {
                const auto tiles = ModelTiles();
                if (tiles.keys() != ids)
                    return false;
                for (auto* tile : tiles)
                    if (!tile->isVisible())
                        return false;
                return true;
            },
            StateWaitMs());
    }

private slots:
    void initTestCase() {
        QVERIFY(StartClient());
        // The page's routing to its content sub-page is observed through a recording content page, not the
        // real album content page.
        IF_WidgetMaker::Register(
            QStringLiteral("MainPageCollectionsObjects"),
            [](QWidget* parent, int) -> QWidget* { return new RecordingAlbumContent(parent); });
    }
    void init() {
        QVERIFY(StartTest());
        InstallCovers();
        page = qobject_cast<MainPageCollections*>(
            IF_WidgetMaker::Make("MainPageCollections", middle.get(), 316));
        QVERIFY(page);
        page->resize(1000, 700);
        page->show();
    }
    void cleanup() {
        delete page;
        EndTest();
    }
    void cleanupTestCase() { IF_UiNotifier::Register(nullptr); }

    // ---- Sub-pages ----

    void subPages_data() {
        QTest::addColumn<int>("subPage");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("contentCalls"); // after a download of model 5 ended
        QTest::newRow("index") << 31601 << "albumIndexPage" << 0 << QStringList();
        QTest::newRow("album content")
            << 31602 << "albumContentRecorder" << 0 << QStringList{"Reload", "Finished:5:1"};
        QTest::newRow("models in no album") << 31603 << "noAlbumPage" << 0 << QStringList();
        QTest::newRow("models downloaded here") << 31604 << "noAlbumPage" << 1 << QStringList();
    }
    // Each way in shows one sub-page; a finished download reaches the album content only while it is shown.
    void subPages() {
        QFETCH(int, subPage);
        QFETCH(QString, shown);
        QFETCH(int, mode);
        QFETCH(QStringList, contentCalls);
        Manager()->Slot_my_collections_page_switch(subPage);
        QCOMPARE(page->GetCurrentSubPage(), subPage);
        for (const char* name : {"albumIndexPage", "albumContentRecorder", "noAlbumPage"})
            QCOMPARE(page->findChild<QWidget*>(name)->isVisible(), shown == QLatin1String(name));
        QCOMPARE(page->NoAlbumPage()->GetMode(), mode);
        page->slot_item_Finishedloading(5, true);
        QCOMPARE(Content()->Calls(), contentCalls);
    }

    // An unknown sub-page is kept but shows nothing new; a later finished download reaches no sub-page.
    void subPages_unknownIdKept() {
        emit Manager()->Signal_MainMyCollectionsSwitchPage(31602);
        page->SwitchPage(31605);
        QCOMPARE(page->GetCurrentSubPage(), 31605);
        QVERIFY(Content()->isVisible());
        page->slot_item_Finishedloading(5, true);
        QCOMPARE(Content()->Calls(), QStringList{"Reload"});
    }

    // A tile opens its album in the content page; the "新建相册" tile opens the create form for a collection.
    void tiles_open() {
        page->ShowIndexPage();
        QVERIFY(WaitForTiles({0, 7, 8}));
        Click(Tile(7)->findChild<QWidget*>("tileContent"));
        QCOMPARE(Cache_DataDriver::Instance()->GetCurrentAlbumId(), 7);
        QCOMPARE(page->GetCurrentSubPage(), 31602);
        QCOMPARE(Content()->Calls().size(), 2);
        QVERIFY(Content()->Calls()[0].startsWith("SetAlbumData:"));
        QCOMPARE(Content()->Calls()[0].mid(13), Tile(7)->GetAlbumJson());
        QCOMPARE(JsonField(Tile(7)->GetAlbumJson(), "title"), QStringLiteral("客厅"));
        QCOMPARE(Content()->Calls()[1], QStringLiteral("Reload"));

        Cache_DataDriver::Instance()->SetString("createNewAlbum", "type", "3");
        page->ShowIndexPage();
        QVERIFY(WaitForTiles({0, 7, 8}));
        Click(Tile(0)->findChild<QWidget*>("newAlbumPicture"));
        QCOMPARE(Cache_DataDriver::Instance()->GetCurrentAlbumId(), 0);
        QCOMPARE(Cache_DataDriver::Instance()->GetString("createNewAlbum", "type"), QStringLiteral("1"));
        QVERIFY(middle->albumHost->isVisible());
        QVERIFY(middle->albumHost->findChild<QWidget*>("createForm")->isVisible());
        QCOMPARE(middle->albumHost->findChild<QLabel*>("nameLabel")->text(), QStringLiteral("收藏集名称："));
    }

    // ---- Album index ----

    // Only collection albums are listed, asked for with their own kind.
    void index_ownCollectionAlbums() {
        page->ShowIndexPage();
        QVERIFY(WaitForTiles({0, 7, 8}));
        QCOMPARE(Lists().last().queryItems().value("types"), QStringLiteral("1"));
        QCOMPARE(Lists().last().queryItems().value("page"), QStringLiteral("1"));
        QVERIFY(!Hint()->isVisible());
        QCOMPARE(Tile(0)->findChild<QLabel*>("titleLabel")->text(), QStringLiteral("新建相册"));
        QVERIFY(Tile(0)->findChild<QWidget*>("newAlbumPicture")->isVisible());
        QVERIFY(!Tile(0)->findChild<QWidget*>("tileContent")->isVisible());
        QCOMPARE(Tile(7)->findChild<QLabel*>("countLabel")->text(), QStringLiteral("2 个模型"));
    }

    void index_noAlbums() {
        EmptyService();
        page->ShowIndexPage();
        QVERIFY(WaitForTiles({0}));
        QTRY_VERIFY(Hint()->isVisible());
        QCOMPARE(qobject_cast<QLabel*>(Hint())->text(), QStringLiteral("提示：您可以把模型收藏到相册内"));
    }

    // 250 albums are three pages of 100; page 2 has no "新建相册" tile.
    void index_pages() {
        EmptyService();
        for (int i = 0; i < 250; ++i)
            albums.AddAlbum(kUser, QStringLiteral("相册%1").arg(i));
        page->ShowIndexPage();
        QTRY_COMPARE(Tiles().size(), 101);
        QCOMPARE(PageBar()->GetPageCount(), 3);
        QCOMPARE(TileIds().first(), 0);

        emit PageBar()->currentPageChanged(300, 2);
        QVERIFY(
            QTest::qWaitFor([&] { return Tiles().size() == 100 && !TileIds().contains(0); }, StateWaitMs()));
        QCOMPARE(Lists().last().queryItems().value("page"), QStringLiteral("2"));
        QCOMPARE(PageBar()->GetCurrentPage(), 2);
        QCOMPARE(PageBar()->GetPageCount(), 3);
        QVERIFY(!Hint()->isVisible());

        // Back to the index from elsewhere: page 1 again.
        Manager()->Slot_CollectionPage_Switch(31601);
        QTRY_COMPARE(Tiles().size(), 101);
        QCOMPARE(PageBar()->GetCurrentPage(), 1);
    }

    // Scrolled to its end, a list shows its last row whole above the page bar laid over its bottom edge.
    static bool LastRowClearsTheBar(QWidget* page, QWidget* table, QWidget* bar, QWidget* lastRow) {
        auto* scroll = table->findChild<QScrollArea*>();
        // The scroll range follows the rows once their layout has run.
        if (!scroll ||
            !QTest::qWaitFor([scroll] { return scroll->verticalScrollBar()->maximum() > 0; }, StateWaitMs()))
            return false; // nothing to scroll: the list does not reach the bar
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
        const int rowBottom = lastRow->mapTo(page, QPoint(0, lastRow->height())).y();
        const int barTop = bar->mapTo(page, QPoint(0, 0)).y();
        if (rowBottom > barTop)
            qWarning("last row ends at %d, the bar starts at %d", rowBottom, barTop);
        return rowBottom <= barTop;
    }
    void lastRowsClearThePageBar() {
        EmptyService();
        for (int i = 0; i < 10; ++i)
            albums.AddAlbum(kUser, QStringLiteral("相册%1").arg(i));
        page->ShowIndexPage();
        QTRY_COMPARE(Tiles().size(), 11);
        QVERIFY(LastRowClearsTheBar(Index(), Index()->Table(), PageBar(), Tiles().last()));

        for (int i = 0; i < 12; ++i)
            albums.AddModel(kUser, QStringLiteral("模型%1").arg(i));
        Manager()->Slot_CollectionPage_Switch(31603);
        QTRY_COMPARE(ModelTiles().size(), 12);
        MainPageCollectionsNoAlbum* unfiled = page->NoAlbumPage();
        QVERIFY(LastRowClearsTheBar(unfiled, unfiled->Table(), unfiled->findChild<QWidget*>("pagesBar"),
                                    ModelTiles().last()));
    }

    // A page of tiles is built a few at a time: no tile shows before it is filled (its template title is never
    // painted), and a page chosen while tiles of the last one are still to come drops them.
    void index_slicedTilesAndAPageSwitch() {
        EmptyService();
        for (int i = 0; i < 250; ++i)
            albums.AddAlbum(kUser, QStringLiteral("相册%1").arg(i));
        ListTableBase::SetSliceBudgetMs(0);
        TemplatePaints templatePaints;
        page->ShowIndexPage();
        ListTableBase* table = Index()->Table();
        QTRY_VERIFY(Tiles().size() >= 5);
        QVERIFY(table->IsBuildingSlices());
        const QList<int> firstPage = TileIds();

        emit PageBar()->currentPageChanged(300, 2);
        QVERIFY(QTest::qWaitFor([&] { return !table->IsBuildingSlices() && Tiles().size() == 100; },
                                StateWaitMs()));
        for (int id : TileIds())
            QVERIFY2(!firstPage.contains(id), qPrintable(QString::number(id)));
        QCOMPARE(templatePaints.count, 0);
        ListTableBase::SetSliceBudgetMs(-1);
    }

    // The mini window's tag list hands its tag through the item cache; it goes out as "tag".
    void index_tagFilter() {
        const int tag = albums.AddUserTag(kUser, QStringLiteral("现代"));
        Cache_DataDriver::Instance()->SetAlbumKind(tag);
        Manager()->Slot_my_collections_page_switch(31601);
        QVERIFY(WaitForTiles({0, 7}));
        QCOMPARE(Lists().last().queryItems().value("tag"), QString::number(tag));
    }

    // A failed list shows no album at all, not the list of an earlier call, and not a lone "新建相册" with
    // the hint either, which read as a user without albums: it says the list failed and offers a retry,
    // which shows the albums once the service answers.
    void index_failedListShowsNone() {
        page->ShowIndexPage();
        QVERIFY(WaitForTiles({0, 7, 8}));
        service.setReply(kListPath, TestService::Reply::json(R"({"detail":"down"})", 500), "GET");
        page->ShowIndexPage();
        auto* notice = Index()->findChild<LoadFailedNotice*>(QStringLiteral("loadFailedNotice"));
        QVERIFY(notice);
        QTRY_VERIFY(notice->isVisible());
        QVERIFY(WaitForTiles({}));
        QCOMPARE(notice->Text(), QStringLiteral("获取数据失败，请检查网络后重试。"));
        QVERIFY(!Hint()->isVisible());

        service.clearRoutes();
        albums.Install();
        InstallCovers();
        QTest::mouseClick(notice->findChild<QPushButton*>(QStringLiteral("loadFailedRetry")), Qt::LeftButton);
        QVERIFY(WaitForTiles({0, 7, 8}));
        QTRY_VERIFY(!notice->isVisible());
        QVERIFY(!Hint()->isVisible());
    }

    void index_delete_data() {
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QList<int>>("after");
        QTest::newRow("deleted") << false << "相册删除成功" << QList<int>{0, 7};
        QTest::newRow("refused by the service") << true << "相册删除失败" << QList<int>{0, 7, 8};
    }
    // Hovering a tile offers its deletion (never on "新建相册"); the click deletes at once and reloads.
    void index_delete() {
        QFETCH(bool, refused);
        QFETCH(QList<int>, after);
        QFETCH(QString, tip);
        if (refused)
            service.setReply("/design//album/api/8", TestService::Reply::json(R"({"detail":"no"})", 403),
                             "DELETE");
        page->ShowIndexPage();
        QVERIFY(WaitForTiles({0, 7, 8}));
        QWidget* deleteButton = Tile(8)->findChild<QWidget*>("deleteButton");
        QVERIFY(!deleteButton->isVisible());
        Hover(Tile(8));
        QVERIFY(deleteButton->isVisible());
        Leave(Tile(8));
        QVERIFY(!deleteButton->isVisible());
        Hover(Tile(0));
        QVERIFY(!Tile(0)->findChild<QWidget*>("deleteButton")->isVisible());

        const int listsBefore = Lists().size();
        Hover(Tile(8));
        Click(deleteButton);
        QVERIFY(WorkerCallsSettled());
        QCOMPARE(RequestsTo("DELETE", "/design//album/api/8").size(), 1);
        QCOMPARE(Tips(), QStringList{tip});
        QTRY_COMPARE(Lists().size(), listsBefore + 1);
        QVERIFY(WaitForTiles(after));
        QCOMPARE(albums.HasAlbum(8), refused);
    }

    // ---- Models in no album and models downloaded here ----

    // The service's list of the user's models in no album; a tile offers collecting and deleting, not
    // downloading; a finished download reaches the tiles only while this list is shown.
    void unfiled_serverList() {
        Manager()->Slot_my_collections_page_switch(31603);
        QVERIFY(WaitForModelTiles({20}));
        const auto lists = RequestsTo("GET", "/design//model/api/noalbum/list");
        QCOMPARE(lists.size(), 1);
        QCOMPARE(lists[0].query, QByteArray("page=1&page_size=100"));
        auto* tile = ModelTiles().value(20);
        Click(tile);
        QCOMPARE(Tips(), QStringList{"请先点击'红心'收藏到具体某一个相册再下载"});
        QVERIFY(!page->findChild<QWidget*>("noResultLabel")->isVisible());
    }

    void unfiled_none() {
        albums.AddContent(8, 20);
        Manager()->Slot_my_collections_page_switch(31603);
        QTRY_VERIFY(page->NoAlbumPage()->findChild<QWidget*>("noResultLabel")->isVisible());
        QVERIFY(ModelTiles().isEmpty());
    }

    // A collect hides the tile of that model alone, even where other tiles had their collect button pressed.
    void unfiled_collectHidesThatTile() {
        const int other = albums.AddModel(kUser, QStringLiteral("书架"));
        Manager()->Slot_my_collections_page_switch(31603);
        QVERIFY(WaitForModelTiles({20, other}));
        for (auto* tile : ModelTiles()) {
            Hover(tile);
            Click(tile->findChild<QWidget*>("collectButton"));
        }
        Manager()->Slot_CollectedSucc(other);
        QTRY_VERIFY(!ModelTiles().value(other)->isVisible());
        QVERIFY(ModelTiles().value(20)->isVisible());
    }

    void unfiled_deleteFromService_data() {
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("tip");
        QTest::newRow("deleted") << false << "模型删除成功";
        QTest::newRow("refused") << true << "模型删除失败";
    }
    void unfiled_deleteFromService() {
        QFETCH(bool, refused);
        QFETCH(QString, tip);
        if (refused)
            service.setReply("/design//model/api/20", TestService::Reply::json(R"({"detail":"no"})", 403),
                             "DELETE");
        Manager()->Slot_my_collections_page_switch(31603);
        QVERIFY(WaitForModelTiles({20}));
        auto* tile = ModelTiles().value(20);
        QWidget* button = tile->findChild<QWidget*>("deleteServerButton");
        QVERIFY(!button->isVisible());
        Hover(tile);
        QVERIFY(button->isVisible());
        Click(button);
        QVERIFY(WorkerCallsSettled());
        QVERIFY(Tips().contains(tip));
        QCOMPARE(tile->isVisible(), refused);
        QCOMPARE(albums.HasModel(20), refused);
    }

    // The delete while the service holds the reply: neither the click nor a modal dialog around it waits for
    // the service; the tile goes once the reply has come, and a page let go meanwhile hears nothing of it.
    void unfiled_deleteWithTheReplyHeld_data() {
        QTest::addColumn<bool>("pageGoes");
        QTest::newRow("page kept") << false;
        QTest::newRow("page let go") << true;
    }
    void unfiled_deleteWithTheReplyHeld() {
        QFETCH(bool, pageGoes);
        Manager()->Slot_my_collections_page_switch(31603);
        QVERIFY(WaitForModelTiles({20}));
        QPointer<BrowseModeSmall_RowItem> tile = ModelTiles().value(20);
        Hover(tile);
        service.holdReplies("/design//model/api/20");

        QVERIFY(ClickInsideModalDialog([&] { Click(tile->findChild<QWidget*>("deleteServerButton")); }));
        QVERIFY(Tips().isEmpty());
        QVERIFY(tile->isVisible());
        QTRY_COMPARE(service.heldCount(), 1);
        if (pageGoes) {
            delete page;
            page = nullptr;
        }
        service.releaseHeld();
        QVERIFY(WorkerCallsSettled());

        QVERIFY(!albums.HasModel(20));
        QCOMPARE(Tips(), pageGoes ? QStringList() : QStringList{"模型删除成功"});
        QCOMPARE(tile.isNull(), pageGoes);
        if (!pageGoes)
            QVERIFY(!tile->isVisible());
    }

    // The models downloaded here come from the local store; deleting a tile's file takes the tile away.
    void local_downloadedModels() {
        for (int id : {501, 502}) {
            CacheItemState item;
            item.SetId(id);
            item.SetName(QStringLiteral("本地%1").arg(id));
            item.SetSkpModel(QStringLiteral("models/%1.skp").arg(id));
            item.SetUserId(kUser);
            item.SetSkpLoaded(true);
            QVERIFY(LocalStoreDataDriver::Instance()->SaveLoadedModel(item));
        }
        Manager()->Slot_my_collections_page_switch(31604);
        QVERIFY(WaitForModelTiles({501, 502}));
        QCOMPARE(page->NoAlbumPage()->GetMode(), 1);
        QVERIFY(RequestsTo("GET", "/design//model/api/noalbum/list").isEmpty());
        ModelTiles().value(501)->slot_delete_skp_clicked();
        QVERIFY(!ModelTiles().value(501)->isVisible());
        QVERIFY(ModelTiles().value(502)->isVisible());
        // Back to the service's list and again here: each from its first page.
        Manager()->Slot_my_collections_page_switch(31603);
        QVERIFY(WaitForModelTiles({20}));
        Manager()->Slot_my_collections_page_switch(31604);
        QVERIFY(WaitForModelTiles({501, 502}));
        for (int id : {501, 502})
            LocalStoreDataDriver::Instance()->DeleteLoadedModel(id);
    }

    // ---- Covers ----

    void covers_data() {
        QTest::addColumn<QStringList>(
            "covers"); // "{static}": the media address, "{dir}": a folder of this run
        QTest::addColumn<QStringList>("fetched");
        QTest::addColumn<int>("previews"); // previews that show a picture; -1: the single cover shows
        QTest::newRow("none: the default picture") << QStringList() << QStringList() << -1;
        QTest::newRow("one") << QStringList{"{dir}one.png"} << QStringList{"{static}{dir}one.png"} << -1;
        QTest::newRow("two: the first alone")
            << QStringList{"{dir}a.png", "{dir}b.png"} << QStringList{"{static}{dir}a.png"} << -1;
        QTest::newRow("four fill the previews")
            << QStringList{"{dir}p1.png", "{dir}p2.png", "{dir}p3.png", "{dir}p4.png"}
            << QStringList{"{static}{dir}p1.png", "{static}{dir}p2.png", "{static}{dir}p3.png",
                           "{static}{dir}p4.png"}
            << 4;
        QTest::newRow("a fifth is fetched, never shown")
            << QStringList{"{dir}q1.png", "{dir}q2.png", "{dir}q3.png", "{dir}q4.png", "{dir}q5.png"}
            << QStringList{"{static}{dir}q1.png", "{static}{dir}q2.png", "{static}{dir}q3.png",
                           "{static}{dir}q4.png", "{static}{dir}q5.png"}
            << 4;
        QTest::newRow("absolute") << QStringList{"http://127.0.0.1:{port}/static/{dir}abs.png"}
                                  << QStringList{"http://127.0.0.1:{port}/static/{dir}abs.png"} << -1;
        QTest::newRow("out of the picture folder: not fetched")
            << QStringList{"../../../../../../tmp/{dir}x.png"} << QStringList() << -2;
        QTest::newRow("secure, any case, as they are")
            << QStringList{"https://127.0.0.1:1/{dir}s.png", "HTTPS://127.0.0.1:1/{dir}t.png", "{dir}u.png",
                           "{dir}v.png"}
            << QStringList{"https://127.0.0.1:1/{dir}s.png", "HTTPS://127.0.0.1:1/{dir}t.png",
                           "{static}{dir}u.png", "{static}{dir}v.png"}
            << -2;
    }
    void covers() {
        QFETCH(QStringList, covers);
        QFETCH(QStringList, fetched);
        QFETCH(int, previews);
        // Each run its own folder, so no picture is on disk from an earlier run.
        static int run = 0;
        const QString folder = QStringLiteral("c%1/").arg(++run);
        auto fill = [&](QString text) {
            return text.replace("{dir}", folder)
                .replace("{static}", service.roleBase("static"))
                .replace("{port}", QString::number(service.port()));
        };
        QStringList coverList;
        for (const QString& c : covers)
            coverList << fill(c);
        QStringList expected;
        for (const QString& f : fetched)
            expected << fill(f);
        AnswerList({AlbumObject(31, coverList.join(','))});
        page->ShowIndexPage();
        QVERIFY(WaitForTiles({0, 31}));

        QStringList queued;
        for (const auto& entry : RecordingPictureDownloader::Queued())
            queued << entry.second;
        QCOMPARE(queued, expected);
        auto* cover = Tile(31)->findChild<QLabel*>("coverLabel");
        if (previews == -1) {
            QTRY_VERIFY(cover->isVisible() && HasPicture(cover));
        } else if (previews > 0) {
            for (int i = 1; i <= previews; ++i) {
                auto* preview = Tile(31)->findChild<QLabel*>(QStringLiteral("preview%1").arg(i));
                QTRY_VERIFY(HasPicture(preview));
                QCOMPARE(preview->pixmap().size(), QSize(80, 80));
            }
            QVERIFY(!cover->isVisible());
        }
        // Every picture landed under the client's picture folder.
        for (const auto& entry : RecordingPictureDownloader::Queued())
            QVERIFY(!Manager()->GetPicLocalPath(entry.second).isEmpty());
    }

    // ---- Tags line ----

    void tagsLine_data() {
        QTest::addColumn<QString>("tags");
        QTest::addColumn<int>("creator");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("text");
        QTest::newRow("own album") << "现代,北欧" << int(kUser) << true << "标签：现代,北欧";
        QTest::newRow("own album without tags") << "" << int(kUser) << true << "标签：";
        QTest::newRow("another user's album") << "北欧" << int(kOtherUser) << false << "标签：北欧";
    }
    void tagsLine() {
        QFETCH(QString, tags);
        QFETCH(int, creator);
        QFETCH(bool, shown);
        QFETCH(QString, text);
        AnswerList({AlbumObject(41, QString(), tags, creator)});
        page->ShowIndexPage();
        QVERIFY(WaitForTiles({0, 41}));
        auto* line = Tile(41)->findChild<C_TextButton*>("tagsButton");
        QCOMPARE(line->isVisible(), shown);
        QCOMPARE(line->text(), text);
    }

    // The tags line opens the editor on the album's tags; a save shows on the tile and travels with its
    // album to the content page and into the editor when it opens again.
    void tagsLine_editsTheAlbumsTags() {
        page->ShowIndexPage();
        QVERIFY(WaitForTiles({0, 7, 8}));
        auto* line = Tile(7)->findChild<C_TextButton*>("tagsButton");
        Click(line);
        QVERIFY(middle->tagsHost && middle->tagsHost->isVisible());
        auto* edit = middle->tagsHost->findChild<QPlainTextEdit*>("tagsEdit");
        QCOMPARE(edit->toPlainText(), QStringLiteral("现代"));
        edit->setPlainText(QStringLiteral("北欧，客厅"));
        Click(middle->tagsHost->findChild<QWidget*>("tagsEditor")->findChild<QWidget*>("okButton"));
        QVERIFY(WorkerCallsSettled());
        QCOMPARE(Tips(), QStringList{"设置标签成功"});
        QCOMPARE(line->text(), QStringLiteral("标签：北欧,客厅"));
        QCOMPARE(albums.TagNamesOf(7), (QStringList{"北欧", "客厅"}));
        QCOMPARE(miniMiddle->collectionsMenuReloads, 1);

        Click(line);
        QCOMPARE(edit->toPlainText(), QStringLiteral("北欧,客厅"));
        Click(middle->tagsHost->findChild<QWidget*>("tagsEditor")->findChild<QWidget*>("cancelButton"));
        QVERIFY(!middle->tagsHost->isVisible());

        Click(Tile(7)->findChild<QWidget*>("tileContent"));
        QCOMPARE(JsonField(Content()->Calls().value(0).mid(13), "tags_name"), QStringLiteral("北欧,客厅"));
    }
};

QTEST_MAIN(TestMyAlbumsPage)
#include "tst_myalbums_page.moc"
