#include "CacheItemState.h"
#include "Cache_DataDriver.h"
#include "IF_FileChooser.h"
#include "IF_FrontLevelWidgetsContainer.h"
#include "IF_IntMainPageCollections.h"
#include "IF_IntMainPageIndexCollectionsObjects.h"
#include "IF_MainPageCollectionsObjects.h"
#include "IF_MainPageModelBrowse.h"
#include "IF_Ui_FilterBar.h"
#include "IntMainPageCollectionsIndex.h"
#include "IntPageCollectionsIndex_RowItem.h"
#include "IntPopupDetailAndDownload.h"
#include "InteriorRoadTest.h"
#include "Kiv_UserCollections_DataDriver.h"
#include "ListTableBase.h"
#include "MainPageCollectionsIndex.h"
#include "MainPageCollections_CreateForm.h"
#include "ModalBoxAnswerer.h"
#include "PageCollectionsIndex_RowItem.h"
#include "SampleData.h"
#include "UI_DataFilter.h"
#include "UiLoadingMask.h"
#include "WorkerCallsSettled.h"
#include "list/IF_BrowseModeSmall_ViewTable.h"
#include "rows/BrowseModeSmall_RowItemBase.h"
#include "WindowInput.h"
#include "DetailPopupCloseWays.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <json/value.h>

#include <algorithm>

using WindowInput::ClickAt;

// Every wait can be left, in the client's own window against the sample service with the call held at the
// service: the controls that leave a popup take their clicks and Escape while the popup's call is under way,
// and the call's late answer changes nothing but what the service did for it; an album's wait stays with
// that album; a download click shows at once that it was taken; clicks on pages while the service hangs ask
// each page once. Clicks go to the window at a point and keys to the focused window, as the user's do, so
// whatever stands over the point takes them.
class TestLeaveWaits : public InteriorRoadTest {
    Q_OBJECT

    // The file dialog answers with the files the test chose, all at once.
    class FilesChooser : public IF_FileChooser {
    public:
        QStringList files;
        QStringList ChooseFiles(const QString&, const QString&, const QString&, QObject*) override {
            return files;
        }
        QString ChooseFile(const QString&, const QString&, const QString&, QObject*) override { return {}; }
        QString ChooseFolder(const QString&, const QString&, QObject*) override { return {}; }
    };

    // The user's own albums page of an edition: its index and its album, which shows one album at a time.
    struct AlbumsPage {
        QWidget* index = nullptr;
        QWidget* album = nullptr;
    };

    SampleData m_sample;
    FilesChooser m_chooser;
    bool m_designTokenOfSample = false; // the session signed in with the sample's own design token

    static UiLoadingMask* Mask() { return qobject_cast<UiLoadingMask*>(Manager()->GetPageMember(99999)); }
    static IF_FrontLevelWidgetsContainer* Front() {
        return qobject_cast<IF_FrontLevelWidgetsContainer*>(Manager()->GetPageMember(99998));
    }
    void PressEscape() { WindowInput::PressEscape(m_window); }
    // Leaves by the control of that name in the popup, or by Escape.
    void Leave(QWidget* popup, const QString& way) { WindowInput::Leave(m_window, popup, way); }

    void SignInTo(int source) {
        if (Manager()->GetLoginCount() == 0 || Manager()->GetLoginSource() != source ||
            (source == 2 && m_designTokenOfSample)) {
            if (source == 2)
                UseDesignSignIn(false, false);
            SignIn(source, m_sample.account().user, m_sample.account().password);
            m_designTokenOfSample = source != 2;
        }
        QTRY_VERIFY(m_window->isVisible());
    }
    // Signed in with the sample service's own design answer, whose token its album role knows: the user's
    // own albums are listed.
    void SignInWithAlbums(int source) {
        if (Manager()->GetLoginCount() == 0 || Manager()->GetLoginSource() != source || !m_designTokenOfSample) {
            SignIn(source, m_sample.account().user, m_sample.account().password);
            m_designTokenOfSample = true;
        }
        QTRY_VERIFY(m_window->isVisible());
    }
    // Whether the mask stands over the middle of the widget, for the eye and for the mouse.
    static bool Covered(QWidget* widget) {
        UiLoadingMask* mask = Mask();
        if (!mask->isVisible())
            return false;
        const QPoint at = widget->mapTo(mask->parentWidget(), widget->rect().center());
        return mask->geometry().contains(at) &&
               (mask->mask().isEmpty() || mask->mask().contains(at - mask->pos()));
    }

    // The album index of the edition's own albums page, as the user goes there, its albums listed.
    AlbumsPage ShowMyAlbums(int source) {
        SignInWithAlbums(source);
        AlbumsPage shown;
        if (source == 3) {
            Manager()->Slot_ShowTopAlbum(false);
            Manager()->Slot_TopBar_TabNavigation_Switch(316);
            Manager()->Slot_CollectionPage_Switch(31601);
            QWidget* page = Manager()->GetPage(316);
            shown.index = page ? page->findChild<MainPageCollectionsIndex*>() : nullptr;
            shown.album = page ? page->findChild<IF_MainPageCollectionsObjects*>() : nullptr;
        } else {
            Manager()->Slot_TopBar_TabNavigation_Switch(713);
            auto* page = qobject_cast<IF_IntMainPageCollections*>(Manager()->GetPage(713));
            shown.index = page ? page->GetIndexView() : nullptr;
            shown.album = page ? page->GetObjectsView() : nullptr;
        }
        if (shown.index &&
            !QTest::qWaitFor([&] { return shown.index->isVisible() && AlbumTiles(shown.index).size() > 1; },
                             StateWaitMs()))
            shown.index = nullptr;
        return shown;
    }
    // The album tiles the index shows whole in the window, in the order the user reads them, by album id;
    // the new-album tile (id 0) left out.
    QList<QPair<int, QWidget*>> AlbumTiles(QWidget* index) const {
        QList<QPair<int, QWidget*>> tiles;
        for (QWidget* tile : index->findChildren<QWidget*>()) {
            int id = 0;
            if (auto* generic = qobject_cast<PageCollectionsIndex_RowItem*>(tile))
                id = generic->GetAlbumId();
            else if (auto* interior = qobject_cast<IntPageCollectionsIndex_RowItem*>(tile))
                id = interior->GetAlbumId();
            if (id > 0 && tile->isVisible() && !tile->visibleRegion().isEmpty() &&
                tile->visibleRegion().boundingRect() == tile->rect())
                tiles.append({id, tile});
        }
        const auto place = [this](QWidget* tile) { return tile->mapTo(m_window, QPoint(0, 0)); };
        std::sort(tiles.begin(), tiles.end(), [&](const QPair<int, QWidget*>& a, const QPair<int, QWidget*>& b) {
            const QPoint pa = place(a.second), pb = place(b.second);
            return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
        });
        return tiles;
    }
    // Opens the album by a click on its tile in the index, and waits for its models; false when it does not
    // open.
    bool OpenAlbum(const AlbumsPage& page, int albumId) {
        // The index loads again as it comes back (Generic): its tiles are picked once the load and its
        // rebuild are over, and its own wait with them.
        auto* grid = page.index->findChild<ListTableBase*>(QStringLiteral("albumTable"));
        if (!grid)
            grid = page.index->findChild<ListTableBase*>(QStringLiteral("albumGrid"));
        if (!grid || !QTest::qWaitFor(
                         [&] { return grid->RunningLoads() == 0 && !grid->IsBuildingSlices() && Mask()->isHidden(); },
                         StateWaitMs()))
            return false;
        QCoreApplication::sendPostedEvents();
        QWidget* tile = nullptr;
        // The result is the tile found, or none.
        (void)QTest::qWaitFor(
            [&] {
                for (const auto& shown : AlbumTiles(page.index))
                    if (shown.first == albumId)
                        tile = shown.second;
                return tile != nullptr;
            },
            StateWaitMs());
        if (!tile)
            return false;
        QWidget* part = tile->findChild<QWidget*>(QStringLiteral("tileContent"));
        if (auto* interior = qobject_cast<IntPageCollectionsIndex_RowItem*>(tile))
            part = interior->findChild<QWidget*>(QStringLiteral("albumPanel"));
        if (!part || !part->isVisible())
            return false;
        ClickAt(part);
        return QTest::qWaitFor([&] { return page.album->isVisible(); }, StateWaitMs()) &&
               Cache_DataDriver::Instance()->GetCurrentAlbumId() == albumId && ModelTileIn(page.album);
    }
    // A model tile the album view shows once its list is loaded and built; null when none comes.
    static BrowseModeSmall_RowItemBase* ModelTileIn(QWidget* view) {
        auto* list = view->findChild<IF_BrowseModeSmall_ViewTable*>();
        BrowseModeSmall_RowItemBase* found = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                if (!list || list->RunningLoads() > 0 || list->IsBuildingSlices())
                    return false;
                for (BrowseModeSmall_RowItemBase* tile : view->findChildren<BrowseModeSmall_RowItemBase*>()) {
                    if (tile->isVisible() && tile->GetItem().GetId() > 0) {
                        found = tile;
                        return true;
                    }
                }
                return false;
            },
            StateWaitMs());
        return found;
    }
    // Leaves the album view by a click on its 返回; false when the index does not come back.
    bool BackToIndex(const AlbumsPage& page) {
        QWidget* back = page.album->findChild<QWidget*>(QStringLiteral("backButton"));
        if (!back || !back->isVisible())
            return false;
        ClickAt(back);
        return QTest::qWaitFor([&] { return page.index->isVisible(); }, StateWaitMs()) && page.album->isHidden();
    }

    // The edition's start list page shown with its tiles, its visit's wait over.
    QWidget* ShowListPage(int source) {
        SignInTo(source);
        const int pageId = source == 3 ? 301 : 700;
        Manager()->Slot_TopBar_TabNavigation_Switch(pageId);
        QWidget* page = Manager()->GetPage(pageId);
        if (!page)
            return nullptr;
        if (!QTest::qWaitFor([&] { return !Manager()->GetPageDataFilter(pageId)->TotalUnderWay(); }, StateWaitMs()))
            return nullptr;
        if (!QTest::qWaitFor([] { return Mask()->isHidden(); }, StateWaitMs()))
            return nullptr;
        return page;
    }

private slots:
    void initTestCase() {
        SetUpWindowOverSample(m_sample);
        IF_FileChooser::Register(&m_chooser);
    }
    void cleanupTestCase() {
        IF_FileChooser::Register(nullptr);
        TearDownWindow();
    }
    void cleanup() {
        service.releaseHeld();
        QVERIFY(WorkerCallsSettled());
        QTRY_VERIFY(!Kiv_UserCollections_DataDriver::Instance()->IsUploadTimerRunning());
        m_sample.Install(service);
        if (IF_FrontLevelWidgetsContainer* front = Front())
            front->Slot_CloseFrontLevelWidgetsContainer();
    }

    // The detail popup of a model the item cache lacks, its record asked of a service that holds it: ✕, 关闭
    // and Escape close it at once, the mask goes with it, and the record that comes later shows nothing and
    // asks for nothing more.
    void detailPopupClosesWhileItsModelIsAsked_data() { AddDetailPopupCloseRows(); }
    void detailPopupClosesWhileItsModelIsAsked() {
        QFETCH(int, source);
        QFETCH(QString, way);
        SignInTo(source);
        IF_FrontLevelWidgetsContainer* front = Front();
        QVERIFY(front);
        auto* popup = qobject_cast<IntPopupDetailAndDownload*>(front->GetDetailForm());
        QVERIFY(popup);
        // A model of the service that no list has shown (a similar model of another popup): the item cache
        // lacks it.
        int modelId = 0;
        for (const SampleData::Model& model : m_sample.models()) {
            Json::Value none;
            CacheItemState listed;
            if (!Cache_DataDriver::Instance()->GetCachedItemJson(model.id, none) &&
                !Cache_DataDriver::Instance()->GetItem(model.id, listed)) {
                modelId = model.id;
                break;
            }
        }
        QVERIFY(modelId > 0);
        service.clearRequests();
        service.holdReplies("/");
        ShowItemDataModel item;
        item.SetId(modelId);
        front->Slot_LoadDetailImageAndDownload(item);
        QTRY_VERIFY(service.heldCount() > 0);
        QTRY_VERIFY(Mask()->isVisible());
        QVERIFY(popup->isVisible());

        Leave(popup, way);
        QTRY_VERIFY(front->isHidden());
        QVERIFY(popup->isHidden());
        QVERIFY(Mask()->isHidden());

        service.releaseHeld();
        QVERIFY(WorkerCallsSettled());
        QCOMPARE(popup->GetCurrentId(), 0);
        QVERIFY(Mask()->isHidden());
        // Nothing more is asked for the closed popup's model once its record has come, whether or not the
        // call's answer was still wanted.
        QTRY_COMPARE(CallExecutor::Pool().Threads().activeThreadCount(), 0);
        const QByteArray more = "/model/api/list/" + QByteArray::number(modelId);
        for (const TestService::Request& request : service.requests())
            QVERIFY2(!request.path.contains(more), request.path.constData());
    }

    // Interior 我的素材 → 新建收藏集 → 确定 with the create call held: 取消 and Escape close the form at once,
    // the mask goes with it, and the album's late answer switches no page.
    void albumFormCancelsWhileItsAlbumIsMade_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("取消") << "cancelButton";
        QTest::newRow("Escape") << "Escape";
    }
    void albumFormCancelsWhileItsAlbumIsMade() {
        QFETCH(QString, way);
        SignInTo(2);
        Manager()->Slot_ShowTheCollectionsPopForm(2);
        MainPageCollections_CreateForm* form = nullptr;
        QTRY_VERIFY((form = m_window->findChild<MainPageCollections_CreateForm*>()) && form->isVisible());
        form->findChild<QLineEdit*>(QStringLiteral("nameEdit"))->setText(QStringLiteral("新的收藏集"));
        service.holdReplies("/");
        QSignalSpy switched(Manager(), &UiDriverManager::Signal_MainMyCollectionsSwitchPage);
        ClickAt(form->findChild<QWidget*>(QStringLiteral("okButton")));
        QTRY_VERIFY(service.heldCount() > 0);
        QTRY_VERIFY(Mask()->isVisible());

        Leave(form, way);
        QTRY_VERIFY(!form->isVisible());
        QVERIFY(Mask()->isHidden());

        service.releaseHeld();
        QVERIFY(WorkerCallsSettled());
        QCOMPARE(switched.size(), 0);
        QVERIFY(!form->isVisible());
        QVERIFY(Mask()->isHidden());
    }

    // Interior 我的素材 → 新建收藏集 → 确定 with the create call held, then 取消 or Escape: the service makes
    // the album all the same once it answers, and the index the form stood over lists it at once, its count
    // with it, where the user is: no page is switched.
    void albumMadeAfterItsFormClosedShowsInTheList_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("取消") << "cancelButton";
        QTest::newRow("Escape") << "Escape";
    }
    void albumMadeAfterItsFormClosedShowsInTheList() {
        QFETCH(QString, way);
        const AlbumsPage page = ShowMyAlbums(2);
        QVERIFY(page.index);
        auto* count = page.index->findChild<QLabel*>(QStringLiteral("numberLabel"));
        QVERIFY(count);
        QTRY_COMPARE(count->text(), QString::number(SampleData::kMineAlbums));
        const QString name = QStringLiteral("新的收藏集");
        const auto listed = [&] {
            for (QLabel* label : page.index->findChildren<QLabel*>(QStringLiteral("nameLabel")))
                if (label->isVisible() && label->text() == name)
                    return true;
            return false;
        };
        QVERIFY(!listed());

        ClickAt(page.index->findChild<QWidget*>(QStringLiteral("createButton")));
        MainPageCollections_CreateForm* form = nullptr;
        QTRY_VERIFY((form = m_window->findChild<MainPageCollections_CreateForm*>()) && form->isVisible());
        form->findChild<QLineEdit*>(QStringLiteral("nameEdit"))->setText(name);
        service.holdReplies("/design//album/api");
        QSignalSpy switched(Manager(), &UiDriverManager::Signal_MainMyCollectionsSwitchPage);
        ClickAt(form->findChild<QWidget*>(QStringLiteral("okButton")));
        QTRY_COMPARE(service.heldCount(), 1);
        Leave(form, way);
        QTRY_VERIFY(!form->isVisible());

        service.releaseHeld();
        QTRY_VERIFY(listed());
        QTRY_COMPARE(count->text(), QString::number(SampleData::kMineAlbums + 1));
        QVERIFY(WorkerCallsSettled());
        QCOMPARE(switched.size(), 0);
        QVERIFY(page.index->isVisible());
        QVERIFY(!form->isVisible());
    }

    // An upload's check of what the service holds (Generic 上传SKP模型: "listbymd5"; Interior 上传模型:
    // "ucheck"), held at the service, waits over the album that asked and nothing else: that album's 返回
    // takes its click, another album opened meanwhile takes clicks on its models, the asking album shows
    // its wait again when it is opened again, and on the release the files go to the album that asked.
    void anUploadCheckWaitsOverItsOwnAlbum_data() {
        QTest::addColumn<int>("source");
        QTest::addColumn<QByteArray>("check");
        QTest::newRow("Generic") << 3 << QByteArray("/design//model/api/listbymd5/");
        QTest::newRow("Interior") << 2 << QByteArray("/design/model/api/ucheck/");
    }
    void anUploadCheckWaitsOverItsOwnAlbum() {
        QFETCH(int, source);
        QFETCH(QByteArray, check);
        QTemporaryDir files;
        QVERIFY(files.isValid());
        m_chooser.files.clear();
        for (int n = 1; n <= 3; ++n) {
            // Each model with its picture beside it, which the upload sends as its thumbnail.
            for (const char* suffix : {".skp", ".png"}) {
                QFile file(files.filePath(QStringLiteral("model%1").arg(n) + QLatin1String(suffix)));
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write(QByteArray("model ") + QByteArray::number(n) + suffix);
            }
            m_chooser.files << files.filePath(QStringLiteral("model%1.skp").arg(n));
        }
        const AlbumsPage page = ShowMyAlbums(source);
        QVERIFY(page.index && page.album);
        const auto tiles = AlbumTiles(page.index);
        const int asking = tiles.at(0).first;
        const int other = tiles.at(1).first;
        QVERIFY(OpenAlbum(page, asking));
        QTRY_VERIFY(Mask()->isHidden());

        service.clearRequests();
        service.holdReplies(check);
        if (source == 3) {
            QWidget* upload = nullptr;
            QTRY_VERIFY((upload = page.album->findChild<QWidget*>(QStringLiteral("uploadButton"))) &&
                        upload->isVisible());
            ClickAt(upload);
            QMenu* menu = nullptr;
            QTRY_VERIFY((menu = qobject_cast<QMenu*>([] {
                             for (QWidget* top : QApplication::topLevelWidgets())
                                 if (top->objectName() == QLatin1String("uploadMenu") && top->isVisible())
                                     return top;
                             return static_cast<QWidget*>(nullptr);
                         }())));
            QAction* skp = menu->actions().value(0);
            QVERIFY(skp && skp->text() == QStringLiteral("上传SKP模型"));
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(skp).center());
        } else {
            ClickAt(page.album->findChild<QWidget*>(QStringLiteral("uploadButton")));
        }
        QTRY_COMPARE(service.heldCount(), 1);
        QTRY_VERIFY(Covered(page.album));
        QWidget* back = page.album->findChild<QWidget*>(QStringLiteral("backButton"));
        QVERIFY(!Covered(back));

        // Back to the index and into another album: nothing of the first album's wait stands over it.
        QVERIFY(BackToIndex(page));
        QTRY_VERIFY(Mask()->isHidden());
        QVERIFY(OpenAlbum(page, other));
        QTRY_VERIFY(Mask()->isHidden());
        BrowseModeSmall_RowItemBase* model = ModelTileIn(page.album);
        QVERIFY(model);
        QVERIFY(!Covered(model));
        IF_FrontLevelWidgetsContainer* front = Front();
        ClickAt(model->findChild<QWidget*>(QStringLiteral("thumbLabel")));
        QTRY_VERIFY(front->isVisible());
        QVERIFY(front->GetDetailForm()->isVisible());
        front->Slot_CloseFrontLevelWidgetsContainer();
        QTRY_VERIFY(front->isHidden());

        // The asking album again: its wait is back while its check runs, and its 返回 still leaves.
        QVERIFY(BackToIndex(page));
        QVERIFY(OpenAlbum(page, asking));
        QTRY_VERIFY(Covered(page.album));
        QVERIFY(!Covered(back));
        QVERIFY(BackToIndex(page));
        QCOMPARE(service.heldCount(), 1);

        service.releaseHeld();
        const auto uploads = [this] {
            QList<QByteArray> paths;
            for (const TestService::Request& request : service.requests())
                if (request.path.contains("/model/api/album/"))
                    paths << request.path;
            return paths;
        };
        QTRY_COMPARE(uploads().size(), 3);
        for (const QByteArray& path : uploads())
            QVERIFY2(path.endsWith("/" + QByteArray::number(asking)), path.constData());
        QTRY_VERIFY(!Kiv_UserCollections_DataDriver::Instance()->IsUploadTimerRunning());
        QVERIFY(WorkerCallsSettled());
        QTRY_VERIFY(Mask()->isHidden());
    }

    // Escape closes the top popup alone: the detail popup shown over the album form goes first, the form with
    // the next Escape, and one more leaves the page and the window as they are.
    void escapeClosesTheTopPopupAlone() {
        QWidget* page = ShowListPage(2);
        QVERIFY(page);
        BrowseModeSmall_RowItemBase* tile = nullptr;
        QTRY_VERIFY((tile = page->findChild<BrowseModeSmall_RowItemBase*>()) && tile->GetItem().GetId() > 0);
        Manager()->Slot_ShowTheCollectionsPopForm(2);
        MainPageCollections_CreateForm* form = nullptr;
        QTRY_VERIFY((form = m_window->findChild<MainPageCollections_CreateForm*>()) && form->isVisible());
        Manager()->Slot_ShowDetailAndDownload(tile->GetItem());
        IF_FrontLevelWidgetsContainer* front = Front();
        QTRY_VERIFY(front->isVisible() && front->GetDetailForm()->isVisible());

        PressEscape();
        QTRY_VERIFY(front->isHidden());
        QVERIFY(form->isVisible());
        PressEscape();
        QTRY_VERIFY(!form->isVisible());
        PressEscape();
        QVERIFY(page->isVisible());
        QVERIFY(m_window->isVisible());
        QVERIFY(front->isHidden());
    }

    // A download click whose points check hangs shows at once that the download is being prepared, on the
    // control clicked, beside its caption's words and never over them; the check's failure then says so, as
    // it always did, and the control is itself again.
    void downloadClickShowsItIsTaken_data() {
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("control");
        QTest::newRow("Interior tile") << 2 << "actionButton";
    }
    void downloadClickShowsItIsTaken() {
        QFETCH(int, source);
        QFETCH(QString, control);
        QWidget* page = ShowListPage(source);
        QVERIFY(page);
        // The list's tiles as they stay: none is made again under the click. The list loads on a thread of
        // its own and rebuilds on a later turn, after the page's total and mask are done with: the tiles of
        // the last visit stand until then.
        QVERIFY(WorkerCallsSettled());
        auto* table = page->findChild<IF_BrowseModeSmall_ViewTable*>();
        QVERIFY(table);
        QTRY_COMPARE(table->RunningLoads(), 0);
        QCoreApplication::sendPostedEvents();
        QTRY_VERIFY(!table->IsBuildingSlices());
        BrowseModeSmall_RowItemBase* tile = nullptr;
        QTRY_VERIFY([&] {
            for (BrowseModeSmall_RowItemBase* shown : page->findChildren<BrowseModeSmall_RowItemBase*>()) {
                if (shown->isVisible() && !shown->GetItem().GetSkpDownloaded() && shown->GetItem().GetId() > 0) {
                    tile = shown;
                    return true;
                }
            }
            return false;
        }());
        QVERIFY(tile);
        const QPointer<QWidget> button = tile->findChild<QWidget*>(control);
        QVERIFY(button);
        service.setPrefixHandler("/design/pay/api/check/model/", [](const TestService::Request&) {
            TestService::Reply reply = TestService::Reply::json("{}", 500);
            reply.heldBy = "pay";
            return reply;
        });
        service.setPrefixHandler("/design//pay/api/check/model/", [](const TestService::Request&) {
            TestService::Reply reply = TestService::Reply::json("{}", 500);
            reply.heldBy = "pay";
            return reply;
        });
        ModalBoxAnswerer answerer;
        ClickAt(button);
        QTRY_COMPARE(service.heldCount("pay"), 1);
        QVERIFY(button);
        const QPointer<QWidget> preparing = button->findChild<QWidget*>(QStringLiteral("downloadPreparing"));
        QVERIFY(preparing && preparing->isVisible());
        auto* caption = button->findChild<QLabel*>(QStringLiteral("counterCaption"));
        QVERIFY(caption && caption->isVisible() && !caption->text().isEmpty());
        const QRect words(
            caption->mapTo(button.data(), QPoint(0, 0)),
            QSize(caption->fontMetrics().horizontalAdvance(caption->text()), caption->height()));
        QVERIFY(!preparing->geometry().intersects(words));
        QVERIFY(button->rect().contains(preparing->geometry()));

        QVERIFY(answerer.boxes.isEmpty());
        service.release("pay");
        QTRY_COMPARE(answerer.boxes, QStringList{QStringLiteral("错误提示:|下载信息获取失败，请重试。")});
        QTRY_VERIFY(!preparing || !preparing->isVisible());
    }

    // With every reply held, rounds of clicks over ten model pages ask each page's list and total once; the
    // asks go when the service is back, and none goes again.
    void pageAsksAreSentOnceWhileTheServiceHangs() {
        QVERIFY(ShowListPage(3));
        const QByteArray list = "/api/model/getModelByQuery";
        QList<int> pages;
        for (int pageId = 301; pageId <= 310; ++pageId)
            if (Manager()->GetPageDataFilter(pageId))
                pages << pageId;
        QCOMPARE(pages.size(), 10);
        // Each page shown once, so that its filter bar is made and asks for its menus as the user sees it.
        for (int pageId : std::as_const(pages)) {
            Manager()->Slot_TopBar_TabNavigation_Switch(pageId);
            auto* page = qobject_cast<IF_MainPageModelBrowse*>(Manager()->GetPage(pageId));
            QVERIFY(page);
            QTRY_VERIFY(page->FilterBarIfMade() && !page->FilterBarIfMade()->FilterMenusUnderWay());
            QTRY_VERIFY(!Manager()->GetPageDataFilter(pageId)->TotalUnderWay());
        }
        QVERIFY(WorkerCallsSettled());
        service.holdReplies("/");
        service.clearRequests();
        for (int round = 0; round < 5; ++round)
            for (int pageId : std::as_const(pages))
                Manager()->Slot_TopBar_TabNavigation_Switch(pageId);
        QTRY_VERIFY(service.heldCount() > 0);
        service.releaseHeld();
        for (int pageId : std::as_const(pages))
            QTRY_VERIFY(!Manager()->GetPageDataFilter(pageId)->TotalUnderWay());
        QVERIFY(WorkerCallsSettled());
        QCOMPARE(service.requestsTo(list).size(), pages.size());
    }
};

QTEST_MAIN(TestLeaveWaits)
#include "tst_leavewaits.moc"
