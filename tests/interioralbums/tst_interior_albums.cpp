// The Interior album blocks against the test service's album role: the album tile and its covers, the
// index of the user's collection albums with its paging, tags, deletes and collects, and the one-album pages
// with their head, paging, collect, edits and model removal; and how the grids keep to the newest reload.
#include "AlbumPagesTestSupport.h"
#include "OnWorker.h"
#include "RecordingFileChooser.h"
#include "Cache_DataDriver.h"
#include "Clickable_QLabel.h"
#include "FoldableTagsFilter.h"
#include "IntBrowseModeSmall_RowItem.h"
#include "IntMainPageCollectionsIndex_MyAlbum.h"
#include "IntMainPageCollectionsObjects.h"
#include "IntMainPageIndexCollectionsObjects.h"
#include "IntPageCollectionsIndex_NumberDisplay.h"
#include "IntPageCollectionsIndex_RowItem.h"
#include "IntPageCollectionsIndex_ViewTable.h"
#include "IntPageIndexCollectionsObjects_ViewTable.h"
#include "IntPageSearchResultAlbum_ResultNumberTxt.h"
#include "IntSelectPagesBar.h"
#include "Kiv_UserCollections_DataDriver.h"
#include "ListTableBase.h"
#include "LoadFailedNotice.h"
#include "My_button.h"
#include "MyQLineEdit_Switchable.h"
#include "SolidPng.h"
#include "UiCollectionOpenEditButton_ListMenu.h"
#include "UtilityDownloadManager.h"
#include "UtilityLoopDownloaderRole.h"
#include "ZB_Stting.h"

#include <QDir>
#include <QDirIterator>
#include <QEnterEvent>
#include <QGridLayout>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

#include <algorithm>

namespace {

constexpr int kOther = 77; // another user of the service
constexpr int kGridBar = 300;

template <typename T> QList<T*> Visible(const QList<T*>& all) {
    QList<T*> shown;
    for (T* w : all)
        if (!w->isHidden())
            shown << w;
    return shown;
}

bool HasPicture(QLabel* label) {
    return label && !label->pixmap().isNull();
}

void Hover(QWidget* widget) {
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(widget, &enter);
}

// Whether a tile of a grid is in the grid's viewport.
bool InView(ListTableBase* grid, QWidget* tile) {
    QWidget* viewport = grid->findChild<QScrollArea*>()->viewport();
    return QRect(tile->mapTo(viewport, QPoint(0, 0)), tile->size()).intersects(viewport->rect());
}

// Counts the events of one type that the widgets it watches get.
class EventCounter : public QObject {
public:
    EventCounter(QEvent::Type type, int* count) : type(type), count(count) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == type)
            ++*count;
        return false;
    }

private:
    QEvent::Type type;
    int* count;
};

void Leave(QWidget* widget) {
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(widget, &leave);
}

} // namespace

class TestInteriorAlbums : public AlbumPagesTestBase {
    Q_OBJECT

    QPointer<QWidget> window;
    int run = 0; // a folder of covers per test, so no picture is on disk from an earlier one

    QString Dir() const { return QStringLiteral("covers%1/").arg(run); }

    // A page in the test window, filling it.
    template <typename Page> Page* Show(Page* page) {
        auto* layout = new QGridLayout(window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(page, 0, 0);
        window->show();
        return page;
    }

    IntMainPageCollectionsIndex_MyAlbum* IndexPage() { return Show(new IntMainPageCollectionsIndex_MyAlbum(window)); }

    static QList<IntPageCollectionsIndex_RowItem*> AlbumTiles(QWidget* page) {
        return page->findChildren<IntPageCollectionsIndex_RowItem*>();
    }
    static IntPageCollectionsIndex_RowItem* AlbumTile(QWidget* page, int albumId) {
        return page->findChild<IntPageCollectionsIndex_RowItem*>(QStringLiteral("album_%1").arg(albumId));
    }
    // Whether the page shows the tiles of n albums as its next paint shows them: its grid's load has ended,
    // every tile is built, the tiles of the page before have gone (they go a few per turn, so a count of the
    // tiles alone can pass on the way), and the list is as high as its tiles (the scroll area takes the new
    // height at a turn after the last tile came, so its bar reaches the last tile only then).
    static bool ShowsTiles(QWidget* page, int n) {
        auto* grid = page->findChild<IntPageCollectionsIndex_ViewTable*>();
        if (!grid || grid->RunningLoads() != 0 || grid->IsBuildingSlices() || grid->GetRowCount() != n ||
            AlbumTiles(page).size() != n)
            return false;
        const int listHeight = grid->RowsParent()->height();
        return std::all_of(grid->Rows().cbegin(), grid->Rows().cend(),
                           [listHeight](QWidget* tile) { return tile->geometry().bottom() < listHeight; });
    }
    static IntSelectPagesBar* Pager(QWidget* page) { return page->findChild<IntSelectPagesBar*>(QStringLiteral("pager")); }
    static QString CountText(QWidget* page) {
        return page->findChild<IntPageSearchResultAlbum_ResultNumberTxt*>(QStringLiteral("countText"))->GetText();
    }
    static QLabel* Hint(QWidget* page) { return page->findChild<QLabel*>(QStringLiteral("hintLabel")); }
    static QList<IntBrowseModeSmall_RowItem*> ModelTiles(QWidget* page) {
        return page->findChildren<IntBrowseModeSmall_RowItem*>();
    }
    static IntPageCollectionsIndex_NumberDisplay* Heart(IntBrowseModeSmall_RowItem* tile) {
        return tile->findChild<IntPageCollectionsIndex_NumberDisplay*>(QStringLiteral("collectButton"));
    }

    // The queries of the album list of the signed-in user.
    QStringList ListQueries() const { return QueriesOf(QByteArray("/album/api/list/") + QByteArray::number(kUser)); }
    QStringList ObjectQueries(int albumId) const {
        return QueriesOf(QByteArray("/album/api/pic/list/") + QByteArray::number(albumId));
    }
    // The pictures asked of the static host, in arrival order.
    QStringList StaticPaths() const {
        QStringList paths;
        for (const TestService::Request& r : service.requests())
            if (r.path.startsWith("/static/"))
                paths << QString::fromUtf8(r.path);
        return paths;
    }

    // n albums of the user, the first one created first.
    QList<int> SeedAlbums(int n, int owner = kUser) {
        QList<int> ids;
        for (int i = 1; i <= n; ++i)
            ids << albums.AddAlbum(owner, QStringLiteral("相册%1").arg(i));
        return ids;
    }
    // An album of the owner with n models; its entry ids in model order through *entries.
    int SeedAlbumWithModels(int n, int owner = kUser, QList<int>* entries = nullptr) {
        const int album = albums.AddAlbum(owner, QStringLiteral("大相册"));
        for (int i = 1; i <= n; ++i) {
            const int model = albums.AddModel(owner, QStringLiteral("模型%1").arg(i));
            const int entry = albums.AddContent(album, model);
            if (entries)
                *entries << entry;
        }
        return album;
    }

    // The album's JSON as the album lists deliver it.
    static QString AlbumJson(int id, const QString& title, const QJsonObject& creator,
                             const QString& updated = QStringLiteral("2024-05-01T12:30:00"),
                             const QString& brief = QStringLiteral("简介"), const QString& tags = QString()) {
        return QString::fromUtf8(QJsonDocument(QJsonObject{{"id", id},
                                                           {"title", title},
                                                           {"brief", brief},
                                                           {"update_time", updated},
                                                           {"tags_name", tags},
                                                           {"creator", creator}})
                                     .toJson(QJsonDocument::Compact));
    }

    // The host's three calls for an album, after the index made it current.
    static void OpenAlbum(IF_IntMainPageIndexCollectionsObjects* page, int albumId, bool collected = false) {
        Cache_DataDriver::Instance()->SetCurrentAlbumId(albumId);
        page->SetAlbumHead(AlbumJson(albumId, QStringLiteral("大相册"), QJsonObject{{"id", kUser}, {"name", "me"}}));
        page->SetCollected(collected);
        page->Reload();
    }

    static void ScrollToBottom(QWidget* grid) {
        QScrollBar* bar = grid->findChild<QScrollArea*>()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
    }

    static QString EditorText(QWidget* page) {
        return page->findChild<MyQLineEdit_Switchable*>(QStringLiteral("titleEditor"))
            ->findChild<QTextEdit*>(QStringLiteral("editor"))
            ->toPlainText();
    }

private slots:
    void initTestCase() { QVERIFY(StartSignedIn()); }

    void init() {
        ResetService();
        ++run;
        service.setPrefixHandler("/static/", [](const TestService::Request& r) {
            return TestService::Reply::raw(SolidPng(QColor::fromRgb(QRgb(qHash(r.path)) | 0xff000000u), 200), "image/png");
        });
        Cache_DataDriver::Instance()->SetCurrentAlbumId(0);
        window = new QWidget;
        window->resize(1000, 800);
    }

    void cleanup() {
        delete window.data();
        Manager()->ClearPages();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // ---- The album tile ----

    // The cover: one part, or two or three (the first alone), is one large picture; four or more fill the
    // mosaic with the first four and still fetch the rest. Parts beginning "http:" or "https:" in any case
    // are addresses of their own, the others lie below "media_url"; a part that would lead out of the
    // picture folder is neither fetched nor shown. An album id past 21,474,836 keeps its pictures.
    void tileCovers_data() {
        QTest::addColumn<int>("albumId"); // 0: the service's next
        QTest::addColumn<QStringList>("covers"); // "{dir}": this test's folder, "{port}": the service's
        QTest::addColumn<int>("count");          // the tile's cover count
        QTest::addColumn<int>("mosaic");         // mosaic places with a picture; 0: the large cover shows
        QTest::addColumn<QStringList>("fetched"); // static paths asked for
        QTest::newRow("one") << 0 << QStringList{"{dir}a.png"} << 1 << 0 << QStringList{"/static/{dir}a.png"};
        QTest::newRow("two: the first alone")
            << 0 << QStringList{"{dir}a.png", "{dir}b.png"} << 1 << 0 << QStringList{"/static/{dir}a.png"};
        QTest::newRow("four: the mosaic")
            << 0 << QStringList{"{dir}1.png", "{dir}2.png", "{dir}3.png", "{dir}4.png"} << 4 << 4
            << QStringList{"/static/{dir}1.png", "/static/{dir}2.png", "/static/{dir}3.png", "/static/{dir}4.png"};
        QTest::newRow("five: four shown, the fifth fetched")
            << 0 << QStringList{"{dir}1.png", "{dir}2.png", "{dir}3.png", "{dir}4.png", "{dir}5.png"} << 5 << 4
            << QStringList{"/static/{dir}1.png", "/static/{dir}2.png", "/static/{dir}3.png", "/static/{dir}4.png",
                           "/static/{dir}5.png"};
        QTest::newRow("HTTP: whole address") << 0 << QStringList{"HTTP://127.0.0.1:{port}/static/{dir}h.png"} << 1 << 0
                                             << QStringList{"/static/{dir}h.png"};
        QTest::newRow("https: whole address, never below the media address")
            << 0 << QStringList{"https://127.0.0.1:1/{dir}s.png", "{dir}t.png", "{dir}u.png", "{dir}v.png"} << 4 << 3
            << QStringList{"/static/{dir}t.png", "/static/{dir}u.png", "/static/{dir}v.png"};
        QTest::newRow("out of the picture folder") << 0 << QStringList{"../../../../../../../tmp/{dir}x.png"} << 1 << -1
                                                   << QStringList();
        QStringList many, manyFetched;
        for (int i = 1; i <= 120; ++i) {
            many << QStringLiteral("{dir}m%1.png").arg(i);
            if (i <= 99)
                manyFetched << QStringLiteral("/static/{dir}m%1.png").arg(i);
        }
        QTest::newRow("120 pictures: the first 99 fetched") << 0 << many << 99 << 4 << manyFetched;
        QTest::newRow("large album id") << 30000000 << QStringList{"{dir}1.png", "{dir}2.png", "{dir}3.png", "{dir}4.png"}
                                        << 4 << 4
                                        << QStringList{"/static/{dir}1.png", "/static/{dir}2.png",
                                                       "/static/{dir}3.png", "/static/{dir}4.png"};
    }
    void tileCovers() {
        QFETCH(int, albumId);
        QFETCH(QStringList, covers);
        QFETCH(int, count);
        QFETCH(int, mosaic);
        QFETCH(QStringList, fetched);
        auto fill = [this](QString text) {
            return text.replace("{dir}", Dir()).replace("{port}", QString::number(service.port()));
        };
        AlbumServiceRole::Album album;
        album.id = albumId;
        album.user = kUser;
        album.title = QStringLiteral("封面");
        for (const QString& c : covers)
            album.covers << fill(c);
        const int id = albums.AddAlbum(album);
        IntMainPageCollectionsIndex_MyAlbum* page = IndexPage();
        page->Refresh();
        QTRY_VERIFY(AlbumTile(page, id));
        IntPageCollectionsIndex_RowItem* tile = AlbumTile(page, id);
        QCOMPARE(tile->GetCoverCount(), count);

        auto* cover = tile->findChild<QLabel*>(QStringLiteral("coverLabel"));
        if (mosaic == 0) {
            QTRY_VERIFY(cover->isVisible() && HasPicture(cover));
        } else if (mosaic > 0) {
            auto shown = [tile] {
                int n = 0;
                for (int i = 1; i <= 4; ++i)
                    n += HasPicture(tile->findChild<QLabel*>(QStringLiteral("thumb%1").arg(i))) ? 1 : 0;
                return n;
            };
            QTRY_COMPARE(shown(), mosaic);
            QVERIFY(!cover->isVisible());
        }
        QStringList expected;
        for (const QString& f : fetched)
            expected << fill(f);
        QTRY_COMPARE(StaticPaths().size(), expected.size());
        QStringList asked = StaticPaths();
        asked.sort();
        expected.sort();
        QCOMPARE(asked, expected);
        // Nothing was written outside the picture folder.
        QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/") + Dir() + QStringLiteral("x.png")));
    }

    // The covers of the album tiles in view come before the pictures queued earlier for other pages, and
    // before those of the tiles further down: once the grid has built its tiles, the ones in view move
    // their pictures to the head of the shared picture queue.
    void coversOfTilesInViewGoFirst() {
        QList<int> ids;
        for (int i = 1; i <= 40; ++i) {
            AlbumServiceRole::Album album;
            album.user = kUser;
            album.title = QStringLiteral("相册%1").arg(i);
            album.covers << QStringLiteral("%1c%2.png").arg(Dir()).arg(i);
            ids << albums.AddAlbum(album);
        }
        // Other pages' pictures, queued first: at one start per 50 ms tick they would take seconds.
        UtilityLoopDownloaderRole* pictures = UtilityDownloadManager::Instance()->GetLoopDownloader();
        QVERIFY(pictures);
        QStringList others;
        for (int i = 1; i <= 60; ++i) {
            others << QStringLiteral("/static/%1other%2.png").arg(Dir()).arg(i);
            pictures->AddTaskWithUrl(880000 + i, service.baseUrl() + others.last(), false);
        }

        IntMainPageCollectionsIndex_MyAlbum* page = IndexPage();
        page->Refresh();
        QTRY_COMPARE(AlbumTiles(page).size(), ids.size());
        QStringList inView, below;
        for (IntPageCollectionsIndex_RowItem* tile : AlbumTiles(page)) {
            const QString cover = QStringLiteral("/static/%1c%2.png").arg(Dir()).arg(ids.indexOf(tile->GetAlbumId()) + 1);
            (tile->visibleRegion().isEmpty() ? below : inView) << cover;
        }
        QVERIFY(!inView.isEmpty());
        QVERIFY(!below.isEmpty());
        auto asked = [this](const QString& path) { return StaticPaths().indexOf(path); };
        QTRY_VERIFY(
            std::all_of(inView.cbegin(), inView.cend(), [&](const QString& p) { return asked(p) >= 0; }));
        const QStringList paths = StaticPaths();
        int lastInView = 0;
        for (const QString& cover : inView)
            lastInView = std::max(lastInView, int(paths.indexOf(cover)));
        // Pictures of the other pages and the tiles below are still to come after the last cover in view.
        QVERIFY2(std::any_of(others.cbegin(), others.cend(), [&](const QString& p) { return !paths.mid(0, lastInView).contains(p); }),
                 qPrintable(paths.join(QLatin1Char(' '))));
        for (const QString& cover : below)
            QVERIFY2(!paths.mid(0, lastInView).contains(cover), qPrintable(cover));
    }

    // The new-album tile (id 0) shows the "+" picture and never offers the options; an album's options
    // button shows under the pointer, "编辑" does nothing and "删除" asks the page to delete the album.
    void tileOptions() {
        IntMainPageCollectionsIndex_MyAlbum* page = IndexPage();
        QVERIFY(QTest::qWaitForWindowExposed(window, StateWaitMs()));
        auto* grid = page->GetViewTable();
        JsonItemRecord newAlbum;
        newAlbum.SetId(0);
        auto* plus = new IntPageCollectionsIndex_RowItem(grid);
        plus->setParent(window);
        plus->SetItemData(0, newAlbum);
        plus->show();
        QVERIFY(plus->findChild<QWidget*>(QStringLiteral("newAlbumPicture"))->isVisible());
        QVERIFY(!plus->findChild<QWidget*>(QStringLiteral("albumPanel"))->isVisible());
        Hover(plus);
        QVERIFY(!plus->findChild<My_button*>(QStringLiteral("optionsButton"))->isVisible());

        JsonItemRecord album;
        album.SetId(12);
        album.SetName(QStringLiteral("相册"));
        album.SetJson(R"({"id":12,"cover":"","model_num":3,"coll_num":5})");
        auto* tile = new IntPageCollectionsIndex_RowItem(grid);
        tile->setParent(window);
        tile->move(200, 0);
        tile->SetItemData(1, album);
        tile->show();
        auto* options = tile->findChild<My_button*>(QStringLiteral("optionsButton"));
        Hover(tile);
        QVERIFY(options->isVisible());
        QSignalSpy deletes(tile, &IntPageCollectionsIndex_RowItem::signal_album_delete);
        // The list is made at the first click and works at once.
        options->EmitClicked();
        auto* list = tile->findChild<UiCollectionOpenEditButton_ListMenu*>(QStringLiteral("optionsList"));
        QVERIFY(list && list->isVisible());
        list->slot_cbtn_clicked(1);
        QCOMPARE(deletes.count(), 0);
        list->slot_cbtn_clicked(2);
        QCOMPARE(deletes.count(), 1);
        QCOMPARE(deletes.at(0).at(0).toInt(), 12);
        Leave(tile);
        QVERIFY(!options->isVisible() && !list->isVisible());
        // A second click shows the same list again, and a third hides it.
        Hover(tile);
        options->EmitClicked();
        QCOMPARE(tile->findChildren<UiCollectionOpenEditButton_ListMenu*>().size(), 1);
        QVERIFY(list->isVisible());
        options->EmitClicked();
        QVERIFY(!list->isVisible());
        // The counters from the album's JSON; the default cover for an album without one.
        QCOMPARE(tile->findChild<IntPageCollectionsIndex_NumberDisplay*>(QStringLiteral("modelsCounter"))->GetNumber(), 3);
        QCOMPARE(tile->CollectionsCounter()->GetNumber(), 5);
        QVERIFY(tile->findChild<QLabel*>(QStringLiteral("coverLabel"))->isVisible());
    }

    // ---- The index of the user's albums ----

    // 150 albums: page 1 shows 100 tiles with two pages in the bar, page 2 the other 50; the count shows all
    // the user's albums on either page. Every request asks for collection albums, newest first, whatever another album
    // page wrote into the driver's shared arguments meanwhile.
    void myAlbumsPage() {
        SeedAlbums(150);
        IntMainPageCollectionsIndex_MyAlbum* page = IndexPage();
        page->Refresh();
        QTRY_VERIFY(ShowsTiles(page, 100));
        QTRY_COMPARE(CountText(page), QStringLiteral("共有 150 个收藏集"));
        QCOMPARE(Pager(page)->GetPageCount(), 2);
        QCOMPARE(Pager(page)->GetCurrentPage(), 1);
        QVERIFY(AlbumTile(page, 150) && !AlbumTile(page, 50));
        QVERIFY(!Hint(page)->isVisible());

        Driver()->SetMyAlbumListArg(QStringLiteral("types"), QStringLiteral("2"));
        emit Pager(page)->currentPageChanged(kGridBar, 2);
        QTRY_VERIFY(ShowsTiles(page, 50));
        QTRY_COMPARE(CountText(page), QStringLiteral("共有 150 个收藏集"));
        QCOMPARE(Pager(page)->GetCurrentPage(), 2);
        QVERIFY(AlbumTile(page, 1));
        QCOMPARE(ListQueries(), QStringList({"page=1&sort=time&types=1", "page=2&sort=time&types=1"}));
    }

    // A page of albums is built a few tiles per turn of the event loop: every album of the answer gets its
    // tile, in the answer's order, and a page asked for while tiles are still being built drops the rest of
    // the old one, so that only the new page's tiles are left.
    void tilesBuiltInSlicesInOrder() {
        SeedAlbums(150);
        ListTableBase::SetSliceBudgetMs(0); // one tile per turn
        struct RestoreBudget {
            ~RestoreBudget() { ListTableBase::SetSliceBudgetMs(-1); }
        } restore;
        IntMainPageCollectionsIndex_MyAlbum* page = IndexPage();
        IntPageCollectionsIndex_ViewTable* grid = page->GetViewTable();
        const auto shownIds = [grid] {
            QList<int> ids;
            for (QWidget* row : grid->Rows())
                ids << qobject_cast<IntPageCollectionsIndex_RowItem*>(row)->GetAlbumId();
            return ids;
        };
        const auto descending = [](int from, int to) {
            QList<int> ids;
            for (int id = from; id >= to; --id)
                ids << id;
            return ids;
        };

        page->Refresh();
        QTRY_VERIFY(grid->GetRowCount() >= 3);
        QVERIFY(grid->IsBuildingSlices());
        QCOMPARE(shownIds(), descending(150, 151 - grid->GetRowCount()));
        emit Pager(page)->currentPageChanged(kGridBar, 2);
        QTRY_VERIFY(grid->RunningLoads() == 0 && !grid->IsBuildingSlices() && shownIds().value(0) == 50);
        QCOMPARE(shownIds(), descending(50, 1));
        // The old page's tiles leave as well, a few per turn.
        QTRY_COMPARE(AlbumTiles(page).size(), 50);

        emit Pager(page)->currentPageChanged(kGridBar, 1);
        QTRY_VERIFY(grid->RunningLoads() == 0 && !grid->IsBuildingSlices() && shownIds().value(0) == 150);
        QCOMPARE(shownIds(), descending(150, 51));
        QTRY_VERIFY(ShowsTiles(page, 100));
        // Every tile built is shown where it is in sight, the others as they come into it.
        for (IntPageCollectionsIndex_RowItem* tile : AlbumTiles(page))
            QCOMPARE(tile->isVisible(), InView(grid, tile));
        QScrollBar* bar = grid->findChild<QScrollArea*>()->verticalScrollBar();
        bar->setValue(bar->maximum());
        for (IntPageCollectionsIndex_RowItem* tile : AlbumTiles(page))
            QCOMPARE(tile->isVisible(), InView(grid, tile));
        QVERIFY(AlbumTile(page, 51)->isVisible());
    }

    // A page of many tiles shows only those in sight, so showing or hiding it does not pass over every widget of
    // every tile: the tiles out of sight stay hidden through a hide and show of the page, keep their places (the
    // list keeps its whole height), and come into sight before the paint, whether by a scroll or by a bigger
    // window.
    void aGridShowsOnlyTheTilesInSight() {
        SeedAlbums(100);
        window->resize(900, 600);
        IntMainPageCollectionsIndex_MyAlbum* page = IndexPage();
        IntPageCollectionsIndex_ViewTable* grid = page->GetViewTable();
        page->Refresh();
        QTRY_VERIFY(ShowsTiles(page, 100));
        const auto shown = [page] {
            const QList<IntPageCollectionsIndex_RowItem*> tiles = AlbumTiles(page);
            return int(std::count_if(tiles.cbegin(), tiles.cend(), [](QWidget* tile) { return tile->isVisible(); }));
        };
        const auto allAsInSight = [page, grid] {
            for (IntPageCollectionsIndex_RowItem* tile : AlbumTiles(page))
                if (tile->isVisible() != InView(grid, tile))
                    return false;
            return true;
        };
        const int inSight = shown();
        QVERIFY2(inSight > 0 && inSight < 50, qPrintable(QString::number(inSight)));
        QVERIFY(allAsInSight());
        QScrollBar* bar = grid->findChild<QScrollArea*>()->verticalScrollBar();
        const int height = bar->maximum();
        QVERIFY(height > 0);

        int showEvents = 0;
        EventCounter counter(QEvent::Show, &showEvents);
        for (IntPageCollectionsIndex_RowItem* tile : AlbumTiles(page))
            tile->installEventFilter(&counter);
        page->hide();
        page->show();
        QCOMPARE(showEvents, inSight);
        QVERIFY(allAsInSight());

        // A scroll shows what comes into sight at once, before any paint.
        bar->setValue(bar->maximum() / 2);
        QVERIFY(allAsInSight());
        QVERIFY(shown() > 0);
        bar->setValue(bar->maximum());
        QVERIFY(allAsInSight());
        QVERIFY(AlbumTile(page, 1)->isVisible());
        QCOMPARE(bar->maximum(), height);

        // A bigger window: the layout places the tiles anew and those in sight come with it.
        bar->setValue(0);
        window->resize(1400, 1000);
        QTRY_VERIFY(allAsInSight() && shown() > inSight);
    }

    // A page shown again asks for its albums again. When the service answers with what its tiles show, the
    // tiles stay as they are (a rebuild deleted and made a page of 100 tiles, and read their covers again, in
    // the turns after the click); an album that changed, or came, has the page rebuilt.
    void aPageShownAgainKeepsTheTilesOfTheSameAlbums() {
        SeedAlbums(30);
        IntMainPageCollectionsIndex_MyAlbum* page = IndexPage();
        IntPageCollectionsIndex_ViewTable* grid = page->GetViewTable();
        page->Refresh();
        QTRY_VERIFY(ShowsTiles(page, 30));
        const QList<IntPageCollectionsIndex_RowItem*> tiles = AlbumTiles(page);
        QList<QPointer<IntPageCollectionsIndex_RowItem>> kept(tiles.cbegin(), tiles.cend());

        page->hide();
        page->Refresh();
        page->show();
        QTRY_COMPARE(ListQueries().size(), 2);
        QTRY_COMPARE(grid->RunningLoads(), 0);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        QVERIFY(std::all_of(kept.cbegin(), kept.cend(), [](const auto& tile) { return !tile.isNull(); }));
        QCOMPARE(AlbumTiles(page).size(), 30);
        QCOMPARE(CountText(page), QStringLiteral("共有 30 个收藏集"));

        const int added = albums.AddAlbum(kUser, QStringLiteral("新相册"));
        page->hide();
        page->Refresh();
        page->show();
        QTRY_VERIFY(AlbumTile(page, added) && AlbumTiles(page).size() == 31);
        QTRY_COMPARE(CountText(page), QStringLiteral("共有 31 个收藏集"));
        QTRY_VERIFY(std::all_of(kept.cbegin(), kept.cend(), [](const auto& tile) { return tile.isNull(); }));
    }

    // A grid rebuilt while its page is hidden (a list that changed comes back while another page shows)
    // holds its new tiles out of sight, as it cannot tell what will be in sight; shown again, those in sight
    // come into sight with it, before its first paint, not at the first scroll.
    void aGridRebuiltWhileHiddenShowsItsTilesWithItsPage() {
        SeedAlbums(7);
        IntMainPageCollectionsIndex_MyAlbum* page = IndexPage();
        IntPageCollectionsIndex_ViewTable* grid = page->GetViewTable();
        page->Refresh();
        QTRY_VERIFY(ShowsTiles(page, 7));

        page->hide();
        const int added = albums.AddAlbum(kUser, QStringLiteral("新相册"));
        page->Refresh();
        QTRY_VERIFY(grid->RunningLoads() == 0 && !grid->IsBuildingSlices() && AlbumTile(page, added));
        QCOMPARE(AlbumTiles(page).size(), 8);

        page->show();
        const QList<IntPageCollectionsIndex_RowItem*> tiles = AlbumTiles(page);
        QCOMPARE(Visible(tiles).size(), 8);
        for (IntPageCollectionsIndex_RowItem* tile : tiles)
            QVERIFY2(InView(grid, tile) && tile->isVisible(), qPrintable(tile->objectName()));
    }

    // A tag chosen in the tag bar asks for its albums from page 1; none chosen again asks for all.
    void tagChangeRestartsAtPageOne() {
        const int tag = albums.AddUserTag(kUser, QStringLiteral("北欧"));
        for (int i = 1; i <= 120; ++i) {
            AlbumServiceRole::Album album;
            album.user = kUser;
            album.title = QStringLiteral("相册%1").arg(i);
            if (i % 40 == 0)
                album.tags << tag;
            albums.AddAlbum(album);
        }
        IntMainPageCollectionsIndex_MyAlbum* page = IndexPage();
        page->Refresh();
        QTRY_VERIFY(ShowsTiles(page, 100));
        emit Pager(page)->currentPageChanged(kGridBar, 2);
        QTRY_VERIFY(ShowsTiles(page, 20));
        auto* filter = page->findChild<FoldableTagsFilter*>(QStringLiteral("tagsFilter"));
        filter->slot_my_item_clicked(tag, QStringLiteral("北欧"));
        QTRY_VERIFY(ShowsTiles(page, 3));
        QCOMPARE(Pager(page)->GetCurrentPage(), 1);
        QCOMPARE(ListQueries().last(), QStringLiteral("page=1&sort=time&tag=%1&types=1").arg(tag));
        filter->slot_clear_choose();
        QTRY_VERIFY(ShowsTiles(page, 100));
        QCOMPARE(ListQueries().last(), QStringLiteral("page=1&sort=time&types=1"));
    }

    // The hint under the grid shows for exactly one album and hides for two or more; with none it stays as
    // it was (the index's way of counting).
    void hintForOneAlbum_data() {
        QTest::addColumn<QList<int>>("counts"); // albums on each refresh
        QTest::addColumn<bool>("hint");
        QTest::newRow("none") << QList<int>{0} << false;
        QTest::newRow("one") << QList<int>{1} << true;
        QTest::newRow("two") << QList<int>{2} << false;
        QTest::newRow("none after one keeps it") << QList<int>{1, 0} << true;
    }
    void hintForOneAlbum() {
        QFETCH(QList<int>, counts);
        QFETCH(bool, hint);
        IntMainPageCollectionsIndex_MyAlbum* page = IndexPage();
        int requests = 0;
        for (int n : counts) {
            albums.Reset();
            albums.AddUser(kUser, ItemDriverSession::DesignToken());
            SeedAlbums(n);
            page->Refresh();
            ++requests;
            QTRY_COMPARE(ListQueries().size(), requests);
            QTRY_COMPARE(page->GetViewTable()->RunningLoads(), 0);
            QTRY_COMPARE(AlbumTiles(page).size(), n);
        }
        QTRY_COMPARE(Hint(page)->isVisible(), hint);
        QCOMPARE(Hint(page)->text(), QStringLiteral("提示：您可以把模型收藏到相册内"));
    }

    // "删除" deletes at once, tells how it went and loads the page shown again.
    void deleteReloadsTheSamePage_data() {
        QTest::addColumn<bool>("own");
        QTest::addColumn<QString>("tip");
        QTest::newRow("own album") << true << QStringLiteral("相册删除成功");
        QTest::newRow("another user's album") << false << QStringLiteral("相册删除失败");
    }
    void deleteReloadsTheSamePage() {
        QFETCH(bool, own);
        QFETCH(QString, tip);
        SeedAlbums(150);
        const int others = albums.AddAlbum(kOther, QStringLiteral("别人的"));
        IntMainPageCollectionsIndex_MyAlbum* page = IndexPage();
        page->Refresh();
        QTRY_VERIFY(ShowsTiles(page, 100));
        emit Pager(page)->currentPageChanged(kGridBar, 2);
        QTRY_VERIFY(ShowsTiles(page, 50));
        const int target = own ? 7 : others;
        if (own)
            emit AlbumTile(page, 7)->signal_album_delete(7);
        else
            page->slot_album_delete(others);
        QTRY_COMPARE(tips, QStringList{tip});
        QCOMPARE(albums.HasAlbum(target), !own);
        QTRY_COMPARE(ListQueries().size(), 3);
        QCOMPARE(ListQueries().last(), QStringLiteral("page=2&sort=time&types=1"));
        QTRY_VERIFY(ShowsTiles(page, own ? 49 : 50));
        QCOMPARE(Pager(page)->GetCurrentPage(), 2);
    }

    // A collect or an uncollect tells how it went and loads the page again; album 0 asks nothing.
    void collectTips_data() {
        QTest::addColumn<bool>("collectedBefore");
        QTest::addColumn<bool>("flag"); // the tile's collected flag
        QTest::addColumn<QString>("tip");
        QTest::addColumn<bool>("collectedAfter");
        QTest::newRow("collect") << false << false << QStringLiteral("相册收藏成功") << true;
        QTest::newRow("uncollect") << true << true << QStringLiteral("相册取消收藏成功") << false;
        QTest::newRow("uncollect of an album not collected")
            << false << true << QStringLiteral("相册取消收藏失败") << false;
    }
    void collectTips() {
        QFETCH(bool, collectedBefore);
        QFETCH(bool, flag);
        QFETCH(QString, tip);
        QFETCH(bool, collectedAfter);
        const int album = SeedAlbums(2).first();
        if (collectedBefore)
            albums.Collect(kUser, album);
        IntMainPageCollectionsIndex_MyAlbum* page = IndexPage();
        page->Refresh();
        QTRY_COMPARE(AlbumTiles(page).size(), 2);
        IntPageCollectionsIndex_RowItem* tile = AlbumTile(page, album);
        tile->SetCollected(flag);
        QSignalSpy clicks(tile, &IntPageCollectionsIndex_RowItem::signal_ql_collect_clicked);
        QTest::mouseClick(tile->CollectionsCounter()->findChild<QWidget*>(QStringLiteral("counterCaption")),
                          Qt::LeftButton);
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(clicks.at(0), QVariantList({album, flag}));
        QTRY_COMPARE(tips, QStringList{tip});
        QCOMPARE(albums.CollectedBy(kUser).contains(album), collectedAfter);
        QTRY_COMPARE(ListQueries().size(), 2);

        service.clearRequests();
        page->slot_album_collect_clicked(0, false);
        QCoreApplication::processEvents();
        QCOMPARE(service.requestCount(), 0);
    }

    // A failed list keeps the tiles, the page bar and the count it showed and says so; the page shown is
    // the one a later reload asks for again.
    void failedListKeepsWhatIsShown() {
        SeedAlbums(150);
        IntMainPageCollectionsIndex_MyAlbum* page = IndexPage();
        page->Refresh();
        QTRY_VERIFY(ShowsTiles(page, 100));
        QTRY_COMPARE(CountText(page), QStringLiteral("共有 150 个收藏集"));
        const QByteArray list = QByteArray("/design//album/api/list/") + QByteArray::number(kUser);
        service.setReply(list, TestService::Reply::json("{}", 500));
        emit Pager(page)->currentPageChanged(kGridBar, 2);
        QTRY_COMPARE(tips, QStringList{QStringLiteral("相册列表获取失败")});
        QTRY_COMPARE(page->GetViewTable()->RunningLoads(), 0);
        QCoreApplication::processEvents();
        QCOMPARE(AlbumTiles(page).size(), 100);
        QVERIFY(AlbumTile(page, 150));
        QCOMPARE(Pager(page)->GetPageCount(), 2);
        QCOMPARE(Pager(page)->GetCurrentPage(), 1);
        QCOMPARE(CountText(page), QStringLiteral("共有 150 个收藏集"));
        QCOMPARE(page->GetViewTable()->GetCurrentPage(), 1);
    }

    // ---- One album ----

    // An album of 230 models: pages of 100, 100 and 30; a page shows 20 tiles first and 20 more at each
    // scroll to the bottom.
    void largeAlbumPagesAndScrolls() {
        const int album = SeedAlbumWithModels(230);
        auto* page = Show(new IntMainPageIndexCollectionsObjects(window));
        OpenAlbum(page, album);
        QTRY_COMPARE(ModelTiles(page).size(), 20);
        QCOMPARE(Pager(page)->GetPageCount(), 3);
        QCOMPARE(ObjectQueries(album), QStringList{"page=1&page_size=100"});
        ScrollToBottom(page->GetViewTable());
        QTRY_COMPARE(ModelTiles(page).size(), 40);
        emit Pager(page)->currentPageChanged(kGridBar, 3);
        QTRY_COMPARE(Pager(page)->GetCurrentPage(), 3);
        // The view may still stand at its bottom from the page before, which asks for the rest at once.
        QTRY_VERIFY(ModelTiles(page).size() >= 20);
        ScrollToBottom(page->GetViewTable());
        QTRY_COMPARE(ModelTiles(page).size(), 30);
        QCOMPARE(ObjectQueries(album).last(), QStringLiteral("page=3&page_size=100"));
        QVERIFY(!page->findChild<QLabel*>(QStringLiteral("noResultPicture"))->isVisible());
    }

    // The head comes from the album's JSON: the date before "T" (or whole), the creator's name cut at 20
    // columns and masked when it is a mobile number, the avatar fetched from the picture address it
    // completes to.
    void headFromTheAlbumJson_data() {
        QTest::addColumn<QString>("updated");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("avatar");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("shownName");
        QTest::addColumn<QString>("avatarPath"); // asked of the static host; empty: none
        QTest::newRow("date and time, mobile creator")
            << "2024-05-01T12:30:00" << "13812345678" << "avatars/7.png" << "2024-05-01" << "138****5678"
            << "/static/client/upload/avatars/7.png";
        QTest::newRow("date alone, long name, no avatar")
            << "2024-05-02" << "一二三四五六七八九十十一十二" << "" << "2024-05-02" << "一二三四五六七八九十..."
            << "";
    }
    void headFromTheAlbumJson() {
        QFETCH(QString, updated);
        QFETCH(QString, name);
        QFETCH(QString, avatar);
        QFETCH(QString, date);
        QFETCH(QString, shownName);
        QFETCH(QString, avatarPath);
        auto* page = Show(new IntMainPageIndexCollectionsObjects(window));
        page->SetAlbumHead(AlbumJson(41, QStringLiteral("<b>标题</b>"), QJsonObject{{"id", 9}, {"name", name}, {"avatar", avatar}},
                                     updated, QStringLiteral("简介文字"), QStringLiteral("现代,北欧")));
        QCOMPARE(page->findChild<QLabel*>(QStringLiteral("dateLabel"))->text(), date);
        QCOMPARE(page->findChild<QLabel*>(QStringLiteral("creatorName"))->text(), shownName);
        QCOMPARE(EditorText(page), QStringLiteral("<b>标题</b>"));
        QCOMPARE(page->GetAlbumId(), 41);
        QCOMPARE(page->GetCreatorId(), 9);
        if (avatarPath.isEmpty()) {
            QCoreApplication::processEvents();
            QCOMPARE(StaticPaths(), QStringList());
        } else {
            QTRY_COMPARE(StaticPaths(), QStringList{avatarPath});
        }
        // A text that is no JSON changes nothing.
        page->SetAlbumHead(QStringLiteral("not json"));
        QCOMPARE(page->findChild<QLabel*>(QStringLiteral("dateLabel"))->text(), date);
    }

    // The collect button follows the service: "取消收藏" 88 px after a collect, "收藏" 64 px after an
    // uncollect; without a current album it asks nothing.
    void collectButtonFollowsTheService() {
        const int album = SeedAlbumWithModels(1, kOther);
        auto* page = Show(new IntMainPageIndexCollectionsObjects(window));
        auto* button = page->findChild<Clickable_QLabel*>(QStringLiteral("collectButton"));
        OpenAlbum(page, album, false);
        QCOMPARE(button->width(), 64);
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_COMPARE(tips, QStringList{QStringLiteral("相册收藏成功")});
        QCOMPARE(button->text(), QStringLiteral("取消收藏"));
        QCOMPARE(button->toolTip(), QStringLiteral("取消收藏"));
        QCOMPARE(button->width(), 88);
        QVERIFY(albums.CollectedBy(kUser).contains(album));
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_COMPARE(tips.size(), 2);
        QCOMPARE(tips.last(), QStringLiteral("相册取消收藏成功"));
        QCOMPARE(button->text(), QStringLiteral("收藏"));
        QCOMPARE(button->width(), 64);

        Cache_DataDriver::Instance()->SetCurrentAlbumId(0);
        service.clearRequests();
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(service.requestCount(), 0);
    }

    // A model tile's heart follows the user's collected set: red (icon state 1) for a model in one of the
    // user's albums from the sign-in on, red after a collect, also of a model already collected in another
    // album, red again when the page loads anew and after a new sign-in, red while one of the user's albums
    // still holds it, grey once it left the last of them.
    void modelHeartFollowsTheCollectedSet() {
        Kiv_UserCollections_DataDriver* driver = Kiv_UserCollections_DataDriver::Instance();
        const int mine = albums.AddAlbum(kUser, QStringLiteral("我的"));
        const int second = albums.AddAlbum(kUser, QStringLiteral("第二个"));
        const int shown = albums.AddAlbum(kOther, QStringLiteral("别人的"));
        const int kept = albums.AddModel(kOther, QStringLiteral("已收藏的"));
        const int fresh = albums.AddModel(kOther, QStringLiteral("未收藏的"));
        albums.AddContent(shown, kept);
        albums.AddContent(shown, fresh);
        albums.AddContent(mine, kept);
        QVERIFY(OnWorker([&] { return driver->ApiGetAlbumPicUsers(); })); // as every sign-in does

        auto* page = Show(new IntMainPageIndexCollectionsObjects(window));
        OpenAlbum(page, shown);
        const auto hearts = [page] {
            QMap<int, int> states;
            for (IntBrowseModeSmall_RowItem* tile : ModelTiles(page))
                states.insert(tile->GetItem().GetId(), Heart(tile)->GetIconState());
            return states;
        };
        const auto reload = [page] {
            QPointer<IntBrowseModeSmall_RowItem> before(ModelTiles(page).value(0));
            page->Reload();
            QTRY_VERIFY(!before);
            QTRY_COMPARE(ModelTiles(page).size(), 2);
        };
        QTRY_COMPARE(ModelTiles(page).size(), 2);
        QCOMPARE(hearts(), (QMap<int, int>{{kept, 1}, {fresh, 2}}));

        // The collect form's steps after the tile's click: the model goes into the second album.
        for (int model : {kept, fresh}) {
            for (IntBrowseModeSmall_RowItem* tile : ModelTiles(page))
                if (tile->GetItem().GetId() == model)
                    QTest::mouseClick(Heart(tile)->findChild<QWidget*>(QStringLiteral("counterCaption")),
                                      Qt::LeftButton);
            QVERIFY(OnWorker([&] { return driver->ApiAddModelToAlbum(second, model); }));
            Manager()->Slot_CollectedSucc(model);
        }
        QCOMPARE(hearts(), (QMap<int, int>{{kept, 1}, {fresh, 1}}));
        reload();
        QCOMPARE(hearts(), (QMap<int, int>{{kept, 1}, {fresh, 1}}));

        Cache_DataDriver::Instance()->SetCollectedObjects({});
        QVERIFY(OnWorker([&] { return driver->ApiGetAlbumPicUsers(); }));
        reload();
        QCOMPARE(hearts(), (QMap<int, int>{{kept, 1}, {fresh, 1}}));

        const auto entryIn = [this](int album, int model) {
            for (const AlbumServiceRole::Content& c : albums.ContentsOf(album))
                if (c.model == model)
                    return c.id;
            return 0;
        };
        QVERIFY(OnWorker([&] { return driver->ApiRemoveModelFromAlbum(entryIn(second, fresh), fresh); }));
        reload();
        QCOMPARE(hearts(), (QMap<int, int>{{kept, 1}, {fresh, 2}}));
        // Out of the second album, the model the first one still holds stays red.
        QVERIFY(OnWorker([&] { return driver->ApiRemoveModelFromAlbum(entryIn(second, kept), kept); }));
        reload();
        QCOMPARE(hearts(), (QMap<int, int>{{kept, 1}, {fresh, 2}}));
        QVERIFY(OnWorker([&] { return driver->ApiRemoveModelFromAlbum(entryIn(mine, kept), kept); }));
        reload();
        QCOMPARE(hearts(), (QMap<int, int>{{kept, 2}, {fresh, 2}}));
    }

    // The user's own album offers the upload and editing, never the collect; others' albums the reverse.
    void editableVariant_data() {
        QTest::addColumn<bool>("mine");
        QTest::newRow("own album") << true;
        QTest::newRow("another user's album") << false;
    }
    void editableVariant() {
        QFETCH(bool, mine);
        IF_IntMainPageIndexCollectionsObjects* page =
            mine ? static_cast<IF_IntMainPageIndexCollectionsObjects*>(new IntMainPageCollectionsObjects(window))
                 : new IntMainPageIndexCollectionsObjects(window);
        Show(page);
        page->SetEditable(mine);
        QVERIFY(QTest::qWaitForWindowExposed(window, StateWaitMs()));
        auto* upload = page->findChild<Clickable_QLabel*>(QStringLiteral("uploadButton"));
        QCOMPARE(upload->isVisible(), mine);
        QCOMPARE(upload->text(), QStringLiteral("上传模型"));
        QCOMPARE(page->findChild<QWidget*>(QStringLiteral("collectButton"))->isVisible(), !mine);
        // Only an editable title turns into its editor on a click.
        auto* title = page->findChild<MyQLineEdit_Switchable*>(QStringLiteral("titleEditor"));
        QTest::mouseClick(title, Qt::LeftButton);
        QCOMPARE(title->findChild<QWidget*>(QStringLiteral("saveButton"))->isVisible(), mine);
    }

    // A title or introduction the service takes shows the service's; a refused one goes back to the text
    // it had, with a tip. Values arrive whole, whatever they hold.
    void titleAndBriefEdits_data() {
        QTest::addColumn<bool>("own");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("tip"); // empty: accepted
        QTest::newRow("title accepted") << true << "title" << QString();
        QTest::newRow("title refused") << false << "title" << QStringLiteral("相册名称修改失败");
        QTest::newRow("brief accepted") << true << "brief" << QString();
        QTest::newRow("brief refused") << false << "brief" << QStringLiteral("相册简介修改失败");
    }
    void titleAndBriefEdits() {
        QFETCH(bool, own);
        QFETCH(QString, field);
        QFETCH(QString, tip);
        AlbumServiceRole::Album seeded;
        seeded.user = own ? kUser : kOther;
        seeded.title = QStringLiteral("旧名");
        seeded.brief = QStringLiteral("旧简介");
        const int album = albums.AddAlbum(seeded);
        auto* page = Show(new IntMainPageCollectionsObjects(window));
        page->SetEditable(true);
        Cache_DataDriver::Instance()->SetCurrentAlbumId(album);
        page->SetAlbumHead(AlbumJson(album, QStringLiteral("旧名"), QJsonObject{{"id", seeded.user}},
                                     QStringLiteral("2024-05-01"), QStringLiteral("旧简介")));
        const QString typed = QStringLiteral("a&b=c 新");
        if (field == QLatin1String("title")) {
            QVERIFY(QTest::qWaitForWindowExposed(window, StateWaitMs()));
            auto* title = page->findChild<MyQLineEdit_Switchable*>(QStringLiteral("titleEditor"));
            QTest::mouseClick(title, Qt::LeftButton);
            title->findChild<QTextEdit*>(QStringLiteral("editor"))->setPlainText(typed);
            title->findChild<My_button*>(QStringLiteral("saveButton"))->EmitClicked();
        } else {
            page->slot_ql_project_introduce_changed(QStringLiteral("  a&b=c \n 新 "));
        }
        if (tip.isEmpty()) {
            // Only the ends are trimmed: the introduction keeps its line break and inner blanks.
            QTRY_COMPARE(field == QLatin1String("title") ? albums.AlbumOf(album).title : albums.AlbumOf(album).brief,
                         field == QLatin1String("title") ? typed : QStringLiteral("a&b=c \n 新"));
            if (field == QLatin1String("title"))
                QTRY_COMPARE(EditorText(page), typed);
            QCOMPARE(tips, QStringList());
        } else {
            QTRY_COMPARE(tips, QStringList{tip});
            QCOMPARE(EditorText(page), QStringLiteral("旧名"));
            QCOMPARE(albums.AlbumOf(album).title, QStringLiteral("旧名"));
        }
        QCOMPARE(service.requestsTo(QByteArray("/design//album/api/") + QByteArray::number(album)).size(), 1);
    }

    // On the user's own album every tile reads "取消"; a click takes that model out of the album, tells so
    // and loads the page again, and the last one leaves the no-result picture. A refusal tells so; entry 0
    // asks nothing.
    void myAlbumTilesRemoveModels() {
        QList<int> entries;
        const int album = SeedAlbumWithModels(2, kUser, &entries);
        auto* page = Show(new IntMainPageCollectionsObjects(window));
        page->SetEditable(true);
        OpenAlbum(page, album);
        QTRY_COMPARE(ModelTiles(page).size(), 2);
        for (IntBrowseModeSmall_RowItem* tile : ModelTiles(page)) {
            auto* counter = tile->findChild<IntPageCollectionsIndex_NumberDisplay*>(QStringLiteral("collectButton"));
            QCOMPARE(counter->findChild<QLabel*>(QStringLiteral("counterCaption"))->text(), QStringLiteral("取消"));
            QCOMPARE(counter->toolTip(), QStringLiteral("取消收藏"));
        }
        for (int removed = 1; removed <= 2; ++removed) {
            IntBrowseModeSmall_RowItem* tile = ModelTiles(page).first();
            const int entry = tile->GetItem().GetAlbumPicId();
            QTest::mouseClick(tile->findChild<IntPageCollectionsIndex_NumberDisplay*>(QStringLiteral("collectButton"))
                                  ->findChild<QWidget*>(QStringLiteral("counterCaption")),
                              Qt::LeftButton);
            QTRY_COMPARE(tips.size(), removed);
            QCOMPARE(tips.last(), QStringLiteral("模型收藏删除成功"));
            QCOMPARE(service.requestsTo(QByteArray("/design/album/api/pic/") + QByteArray::number(entry)).size(), 1);
            QCOMPARE(service.requestsTo(QByteArray("/design/album/api/pic/") + QByteArray::number(entry)).first().method,
                     QByteArray("DELETE"));
            QTRY_COMPARE(ModelTiles(page).size(), 2 - removed);
        }
        QTRY_VERIFY(page->findChild<QLabel*>(QStringLiteral("noResultPicture"))->isVisible());
        QVERIFY(!page->GetViewTable()->isVisible());

        QList<int> othersEntries;
        SeedAlbumWithModels(1, kOther, &othersEntries);
        page->slot_remove_collection(othersEntries.first(), 1);
        QTRY_COMPARE(tips.last(), QStringLiteral("模型收藏删除失败"));
        service.clearRequests();
        page->slot_remove_collection(0, 1);
        QCoreApplication::processEvents();
        QCOMPARE(service.requestCount(), 0);
    }

    // The upload button uploads as the album kind of the page's host, whatever kind the album list was last
    // asked for elsewhere: only enterprise albums (kind 3) ask whether models or textures go up.
    void uploadUsesTheHostsKind_data() {
        QTest::addColumn<int>("hostKind"); // 0: the page's own
        QTest::addColumn<QString>("listKind");
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("fileDialogs");
        QTest::newRow("my albums after an enterprise list") << 0 << "3" << 0 << 1;
        QTest::newRow("enterprise host after a collection list") << 3 << "1" << 1 << 0;
    }
    void uploadUsesTheHostsKind() {
        QFETCH(int, hostKind);
        QFETCH(QString, listKind);
        QFETCH(int, questions);
        QFETCH(int, fileDialogs);
        struct Chooser : RecordingFileChooser {
            int asked = 0;
            int ChooseAnswer(int, int, const QString&, const QString&, const QString&, const QString&) override {
                ++asked;
                return 0;
            }
        } chooser;
        IF_FileChooser* before = IF_FileChooser::Registered();
        IF_FileChooser::Register(&chooser);
        const int album = SeedAlbumWithModels(1);
        auto* page = Show(new IntMainPageCollectionsObjects(window));
        page->SetEditable(true);
        if (hostKind > 0)
            page->SetUploadKind(hostKind);
        Cache_DataDriver::Instance()->SetCurrentAlbumId(album);
        Driver()->SetMyAlbumListArg(QStringLiteral("types"), listKind);
        QVERIFY(QTest::qWaitForWindowExposed(window, StateWaitMs()));
        QTest::mouseClick(page->findChild<Clickable_QLabel*>(QStringLiteral("uploadButton")), Qt::LeftButton);
        IF_FileChooser::Register(before);
        QCOMPARE(chooser.asked, questions);
        QCOMPARE(int(chooser.calls.size()), fileDialogs);
    }

    // A failed model list keeps the tiles and the page bar, and says so.
    void failedObjectsKeepWhatIsShown() {
        const int album = SeedAlbumWithModels(150);
        auto* page = Show(new IntMainPageIndexCollectionsObjects(window));
        OpenAlbum(page, album);
        QTRY_COMPARE(ModelTiles(page).size(), 20);
        service.setReply(QByteArray("/design//album/api/pic/list/") + QByteArray::number(album),
                         TestService::Reply::json("{}", 500));
        emit Pager(page)->currentPageChanged(kGridBar, 2);
        QTRY_COMPARE(tips, QStringList{QStringLiteral("相册模型获取失败")});
        QTRY_COMPARE(page->GetViewTable()->RunningLoads(), 0);
        QCoreApplication::processEvents();
        QCOMPARE(ModelTiles(page).size(), 20);
        QCOMPARE(Pager(page)->GetCurrentPage(), 1);
        QCOMPARE(Pager(page)->GetPageCount(), 2);
        QVERIFY(!page->findChild<QLabel*>(QStringLiteral("noResultPicture"))->isVisible());
    }

    // An album whose model list fails as it opens has no tile to keep: it says the list failed, with a
    // retry, and shows no no-result picture; the retry, once the service answers, shows the models.
    void failedObjectsOfAnOpenedAlbumSaySoAndRetry() {
        const int album = SeedAlbumWithModels(30);
        auto* page = Show(new IntMainPageIndexCollectionsObjects(window));
        const QByteArray path = QByteArray("/design//album/api/pic/list/") + QByteArray::number(album);
        service.setReply(path, TestService::Reply::json("{}", 500));
        OpenAlbum(page, album);
        auto* notice = page->findChild<LoadFailedNotice*>(QStringLiteral("loadFailedNotice"));
        QVERIFY(notice);
        QTRY_VERIFY(notice->isVisible());
        QCOMPARE(notice->Text(), QStringLiteral("获取数据失败，请检查网络后重试。"));
        QTRY_COMPARE(tips, QStringList{QStringLiteral("相册模型获取失败")});
        QVERIFY(ModelTiles(page).isEmpty());
        QVERIFY(!page->findChild<QLabel*>(QStringLiteral("noResultPicture"))->isVisible());

        service.clearRoute(path);
        QTest::mouseClick(notice->findChild<QPushButton*>(QStringLiteral("loadFailedRetry")), Qt::LeftButton);
        QTRY_COMPARE(ModelTiles(page).size(), 20);
        QVERIFY(!notice->isVisible());
        QCOMPARE(Pager(page)->GetCurrentPage(), 1);
    }

    // ---- The newest reload ----

    // Ten page changes in quick succession against a service that answers each after two seconds end on the
    // last page asked for, whatever order the answers come in: the grid shows that page and its bar moves
    // once, to it. (How long the GUI thread waits meanwhile is tools/bench/run-albumgrid's to measure.)
    void tenPageChangesEndOnTheLast_data() {
        QTest::addColumn<bool>("albumGrid");
        QTest::newRow("album index") << true;
        QTest::newRow("one album") << false;
    }
    void tenPageChangesEndOnTheLast() {
        QFETCH(bool, albumGrid);
        QWidget* page = nullptr;
        QWidget* grid = nullptr;
        int lastPage = 0;
        int lastTiles = 0;
        if (albumGrid) {
            SeedAlbums(150);
            auto* index = IndexPage();
            index->Refresh();
            QTRY_COMPARE(AlbumTiles(index).size(), 100);
            page = index;
            grid = index->GetViewTable();
            lastPage = 2;
            lastTiles = 50;
        } else {
            const int album = SeedAlbumWithModels(230);
            auto* objects = Show(new IntMainPageIndexCollectionsObjects(window));
            OpenAlbum(objects, album);
            QTRY_COMPARE(ModelTiles(objects).size(), 20);
            page = objects;
            grid = objects->GetViewTable();
            lastPage = 3;
            lastTiles = 20;
        }
        albums.SetDelay(2000);
        service.clearRequests();
        const QList<int> asked = albumGrid ? QList<int>{2, 1, 2, 1, 2, 1, 2, 1, 1, 2}
                                           : QList<int>{2, 3, 1, 2, 3, 1, 2, 1, 2, 3};
        QSignalSpy barMoves(grid, SIGNAL(signals_SelectBarNeedChanged(int, int)));
        for (int p : asked)
            emit Pager(page)->currentPageChanged(kGridBar, p);
        QVERIFY(barMoves.wait(StateWaitMs()));
        QTRY_COMPARE(qobject_cast<ListTableBase*>(grid)->RunningLoads(), 0);
        QCoreApplication::processEvents();
        QCOMPARE(barMoves.count(), 1);
        QCOMPARE(barMoves.at(0).at(0).toInt(), lastPage);
        QCOMPARE(Pager(page)->GetCurrentPage(), lastPage);
        if (albumGrid) {
            // The earlier page's tiles go part by part while the last page's come: a count alone can pass
            // on the way.
            QTRY_VERIFY(AlbumTiles(page).size() == lastTiles && AlbumTile(page, 50) && !AlbumTile(page, 51));
        } else {
            // Interior tiles are built over several turns: the first one comes before the rest.
            QTRY_COMPARE(ModelTiles(page).first()->GetItem().GetName(), QStringLiteral("模型201"));
            QTRY_COMPARE(ModelTiles(page).size(), lastTiles);
        }
    }
};

QTEST_MAIN(TestInteriorAlbums)
#include "tst_interior_albums.moc"
