#include "CacheItemState.h"
#include "Cache_DataDriver.h"
#include "IF_FrontLevelWidgetsContainer.h"
#include "IF_MainPageModelBrowse.h"
#include "IF_Ui_FilterBar.h"
#include "IntPopupDetailAndDownload.h"
#include "InteriorRoadTest.h"
#include "MainPageCollections_CreateForm.h"
#include "ModalBoxAnswerer.h"
#include "SampleData.h"
#include "UI_DataFilter.h"
#include "UiLoadingMask.h"
#include "WorkerCallsSettled.h"
#include "list/IF_BrowseModeSmall_ViewTable.h"
#include "rows/BrowseModeSmall_RowItemBase.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <json/value.h>

// Every wait can be left, in the client's own window against the sample service with the call held at the
// service: the controls that leave a popup take their clicks and Escape while the popup's call is under way,
// and the call's late answer changes nothing; a download click shows at once that it was taken; clicks on
// pages while the service hangs ask each page once. Clicks go to the window at a point and keys to the
// focused window, as the user's do, so whatever stands over the point takes them.
class TestLeaveWaits : public InteriorRoadTest {
    Q_OBJECT

    SampleData m_sample;

    static UiLoadingMask* Mask() { return qobject_cast<UiLoadingMask*>(Manager()->GetPageMember(99999)); }
    static IF_FrontLevelWidgetsContainer* Front() {
        return qobject_cast<IF_FrontLevelWidgetsContainer*>(Manager()->GetPageMember(99998));
    }
    // A left click at the middle of the widget, given to its window there.
    static void ClickAt(QWidget* widget) {
        QWidget* top = widget->window();
        const QPoint at = widget->mapTo(top, widget->rect().center());
        QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, at);
    }
    // Escape, to the window that has the focus.
    void PressEscape() {
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        QWindow* focused = QGuiApplication::focusWindow();
        QVERIFY(focused);
        QTest::keyClick(focused, Qt::Key_Escape);
    }
    // Leaves by the control of that name in the popup, or by Escape.
    void Leave(QWidget* popup, const QString& way) {
        if (way == QLatin1String("Escape")) {
            PressEscape();
            return;
        }
        QWidget* control = popup->findChild<QWidget*>(way);
        QVERIFY2(control && control->isVisible(), qPrintable(way));
        ClickAt(control);
    }

    void SignInTo(int source) {
        if (Manager()->GetLoginCount() == 0 || Manager()->GetLoginSource() != source) {
            if (source == 2)
                UseDesignSignIn(false, false);
            SignIn(source, m_sample.account().user, m_sample.account().password);
        }
        QTRY_VERIFY(m_window->isVisible());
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
    void initTestCase() { SetUpWindowOverSample(m_sample); }
    void cleanupTestCase() { TearDownWindow(); }
    void cleanup() {
        service.releaseHeld();
        QVERIFY(WorkerCallsSettled());
        m_sample.Install(service);
        if (IF_FrontLevelWidgetsContainer* front = Front())
            front->Slot_CloseFrontLevelWidgetsContainer();
    }

    // The detail popup of a model the item cache lacks, its record asked of a service that holds it: ✕, 关闭
    // and Escape close it at once, the mask goes with it, and the record that comes later shows nothing and
    // asks for nothing more.
    void detailPopupClosesWhileItsModelIsAsked_data() {
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("way");
        for (int source : {3, 2}) {
            const char* edition = source == 3 ? "Generic" : "Interior";
            for (const char* way : {"closeIcon", "closeButton", "Escape"})
                QTest::addRow("%s, %s", edition, way) << source << QString::fromLatin1(way);
        }
    }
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
    // control clicked; the check's failure then says so, as it always did, and the control is itself again.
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
