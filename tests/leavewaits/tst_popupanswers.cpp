#include "Cache_DataDriver.h"
#include "IF_FrontLevelWidgetsContainer.h"
#include "IntPopupDetailAndDownload.h"
#include "IntUiDownloadItem.h"
#include "InteriorRoadTest.h"
#include "ModalBoxAnswerer.h"
#include "SampleData.h"
#include "TransferHistoryRecord.h"
#include "TransferHistory_DataDriver.h"
#include "UI_DataFilter.h"
#include "UiLoadingMask.h"
#include "WorkerCallsSettled.h"
#include "list/IF_BrowseModeSmall_ViewTable.h"
#include "rows/BrowseModeSmall_RowItemBase.h"
#include "WindowInput.h"
#include "DetailPopupCloseWays.h"

#include <QGuiApplication>
#include <QLabel>
#include <QtTest>

#include <algorithm>

using WindowInput::ClickAt;

// A download's points check asked from a popup, in the client's own window against the sample service with
// the check held at the service: the answer of a popup closed meanwhile does nothing, and a model asked for
// twice, by its tile and by its detail popup, is checked, downloaded and recorded once. Clicks go to the
// window at a point and keys to the focused window, as the user's do.
class TestPopupAnswers : public InteriorRoadTest {
    Q_OBJECT

    SampleData m_sample;
    int m_payHolds = 0;

    static UiLoadingMask* Mask() { return qobject_cast<UiLoadingMask*>(Manager()->GetPageMember(99999)); }
    static IF_FrontLevelWidgetsContainer* Front() {
        return qobject_cast<IF_FrontLevelWidgetsContainer*>(Manager()->GetPageMember(99998));
    }
    void PressEscape() { WindowInput::PressEscape(m_window); }
    // Leaves by the control of that name in the popup, or by Escape.
    void Leave(QWidget* popup, const QString& way) { WindowInput::Leave(m_window, popup, way); }

    // The points checks of downloads answer as given, each held until the test releases the name returned:
    // a name of its own each time, as a released name lets every later answer through at once.
    QByteArray HoldPayChecks(const TestService::Reply& answer) {
        const QByteArray name = "pay" + QByteArray::number(++m_payHolds);
        for (const char* prefix : {"/design/pay/api/check/model/", "/design//pay/api/check/model/"}) {
            service.setPrefixHandler(prefix, [answer, name](const TestService::Request&) {
                TestService::Reply reply = answer;
                reply.heldBy = name;
                return reply;
            });
        }
        return name;
    }
    int RequestsContaining(const QByteArray& part) const {
        int count = 0;
        for (const TestService::Request& request : service.requests())
            count += request.path.contains(part) ? 1 : 0;
        return count;
    }
    // A tile of the page for a model that is not downloaded, picked once the list's own load and rebuild are
    // over: the list loads on a thread of its own and rebuilds on a later turn, after the page's total and
    // mask are done with, so the tiles of the last visit stand until then. Null when there is none.
    BrowseModeSmall_RowItemBase* TileToDownload(QWidget* page) {
        auto* table = page->findChild<IF_BrowseModeSmall_ViewTable*>();
        if (!WorkerCallsSettled() || !table ||
            !QTest::qWaitFor([table] { return table->RunningLoads() == 0; }))
            return nullptr;
        QCoreApplication::sendPostedEvents();
        if (!QTest::qWaitFor([table] { return !table->IsBuildingSlices(); }))
            return nullptr;
        BrowseModeSmall_RowItemBase* tile = nullptr;
        const bool found = QTest::qWaitFor([&] {
            for (BrowseModeSmall_RowItemBase* shown : page->findChildren<BrowseModeSmall_RowItemBase*>()) {
                const ShowItemDataModel& item = shown->GetItem();
                if (shown->isVisible() && !item.GetSkpDownloaded() && item.GetId() > 0 &&
                    !Manager()->IsModelFileLoading(item.GetId(), 1)) {
                    tile = shown;
                    return true;
                }
            }
            return false;
        });
        return found ? tile : nullptr;
    }
    // A click on the tile's picture: the detail popup shows its model.
    IntPopupDetailAndDownload* OpenDetailByPicture(BrowseModeSmall_RowItemBase* tile) {
        ClickAt(tile->findChild<QWidget*>(QStringLiteral("thumbLabel")));
        auto* popup = qobject_cast<IntPopupDetailAndDownload*>(Front()->GetDetailForm());
        const int id = tile->GetItem().GetId();
        if (!popup || !QTest::qWaitFor([&] { return popup->isVisible() && popup->GetCurrentId() == id; }))
            return nullptr;
        return popup;
    }
    // Whether the tile that shows the model on the page shows a points check of it under way.
    static bool TileShowsCheck(QWidget* page, int modelId) {
        auto* table = page->findChild<IF_BrowseModeSmall_ViewTable*>();
        BrowseModeSmall_RowItemBase* tile = table ? table->TileOfModel(modelId) : nullptr;
        QWidget* mark = tile ? tile->findChild<QWidget*>(QStringLiteral("downloadPreparing")) : nullptr;
        return mark && !mark->isHidden();
    }
    // The transfer records of a model's SketchUp file.
    static int TransferRowsOf(int modelId) {
        QMap<int, TransferHistoryRecord> records;
        TransferHistory_DataDriver::Instance()->GetRecords(records);
        const int key = Cache_DataDriver::DownloadKey(modelId, 1);
        return int(std::count_if(records.cbegin(), records.cend(),
                                 [key](const TransferHistoryRecord& r) { return r.GetId() == key; }));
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
        if (!QTest::qWaitFor([&] { return !Manager()->GetPageDataFilter(pageId)->TotalUnderWay(); },
                             StateWaitMs()))
            return nullptr;
        if (!QTest::qWaitFor([] { return Mask()->isHidden(); }, StateWaitMs()))
            return nullptr;
        return page;
    }

private slots:
    void initTestCase() { SetUpWindowOverSample(m_sample); }
    void cleanupTestCase() { TearDownWindow(); }
    void cleanup() {
        // A test that failed with a check held lets it go here.
        for (int hold = 1; hold <= m_payHolds; ++hold)
            service.release("pay" + QByteArray::number(hold));
        QVERIFY(WorkerCallsSettled());
        m_sample.Install(service);
        if (IF_FrontLevelWidgetsContainer* front = Front())
            front->Slot_CloseFrontLevelWidgetsContainer();
    }

    // The detail popup's 下载模型 clicked while the points check is held, then the popup closed by ✕, 关闭 or
    // Escape: the check's answer, which asks to spend points, comes to nothing: no question, so no 是 to
    // press, no purchase and no download. The model's tile shows the check while the popup waits for it.
    void closedPopupsPayAnswerAsksNothing_data() { AddDetailPopupCloseRows(); }
    void closedPopupsPayAnswerAsksNothing() {
        QFETCH(int, source);
        QFETCH(QString, way);
        QWidget* page = ShowListPage(source);
        QVERIFY(page);
        BrowseModeSmall_RowItemBase* tile = TileToDownload(page);
        QVERIFY(tile);
        const int id = tile->GetItem().GetId();
        IntPopupDetailAndDownload* popup = OpenDetailByPicture(tile);
        QVERIFY(popup);
        QVERIFY(WorkerCallsSettled());
        QWidget* download = popup->GetDownloadItem()->findChild<QWidget*>(QStringLiteral("downloadButton"));
        QVERIFY(download && download->isVisible());
        const QByteArray pay = HoldPayChecks(TestService::Reply::json(R"({"flag": 2, "detail": ""})"));
        service.clearRequests();
        ModalBoxAnswerer answerer({QStringLiteral("Yes"), QStringLiteral("Yes")});

        ClickAt(download);
        QTRY_COMPARE(service.heldCount(pay), 1);
        // The model's tile shows the popup's check as its own, and no more once the popup is closed.
        QVERIFY(TileShowsCheck(page, id));
        Leave(popup, way);
        QTRY_VERIFY(Front()->isHidden());
        QVERIFY(!TileShowsCheck(page, id));

        service.release(pay);
        QVERIFY(WorkerCallsSettled());
        QCOMPARE(answerer.boxes, QStringList());
        QCOMPARE(RequestsContaining("/pay/api/buy/"), 0);
        QVERIFY(!Manager()->IsModelFileLoading(id, 1));
        QCOMPARE(TransferRowsOf(id), 0);
    }

    // An Interior tile's 下载 clicked while the points check is held, then the tile's picture: the detail
    // popup shows the check under way, and its 下载模型 joins it. One check, one file, one transfer row, and
    // the popup shows the download until the file has come.
    void twoAsksForOneModelMakeOneDownload() {
        QWidget* page = ShowListPage(2);
        QVERIFY(page);
        BrowseModeSmall_RowItemBase* tile = TileToDownload(page);
        QVERIFY(tile);
        const int id = tile->GetItem().GetId();
        const QByteArray pay = HoldPayChecks(TestService::Reply::json(R"({"flag": 1, "detail": ""})"));
        service.clearRequests();
        ModalBoxAnswerer answerer;

        QWidget* control = tile->findChild<QWidget*>(QStringLiteral("actionButton"));
        QVERIFY(control && control->isVisible());
        ClickAt(control);
        QTRY_COMPARE(service.heldCount(pay), 1);
        IntPopupDetailAndDownload* popup = OpenDetailByPicture(tile);
        QVERIFY(popup);
        IntUiDownloadItem* item = popup->GetDownloadItem();
        QTRY_VERIFY(item->findChild<QWidget*>(QStringLiteral("downloadPreparing")) &&
                    item->findChild<QWidget*>(QStringLiteral("downloadPreparing"))->isVisible());
        ClickAt(item->findChild<QWidget*>(QStringLiteral("downloadButton")));

        service.release(pay);
        QVERIFY(WorkerCallsSettled());
        QCOMPARE(answerer.boxes, QStringList());
        QCOMPARE(RequestsContaining("/pay/api/check/model/"), 1);
        QCOMPARE(TransferRowsOf(id), 1);
        auto* downloading = item->findChild<QLabel*>(QStringLiteral("downloadingLabel"));
        QTRY_VERIFY(!Manager()->IsModelFileLoading(id, 1));
        QCOMPARE(RequestsContaining(SampleData::ModelFilePath(id).toUtf8()), 1);
        QTRY_VERIFY(item->findChild<QWidget*>(QStringLiteral("downloadedMark"))->isVisible());
        QVERIFY(!downloading->isVisible());
        QCOMPARE(TransferRowsOf(id), 1);
    }
};

QTEST_MAIN(TestPopupAnswers)
#include "tst_popupanswers.moc"
