#include "Cache_DataDriver.h"
#include "DispatcherTestSupport.h"
#include "GenericRoadTest.h"
#include "IF_WidgetMaker.h"
#include "LocalStoreDataDriver.h"
#include "Login_DataDriver.h"
#include "ModalBoxAnswerer.h"
#include "RawStoreDb.h"
#include "RegisterBrowseMakers.h"
#include "WorkerCallsSettled.h"
#include "list/IF_BrowseModeSmall_ViewTable.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTest>

#include <atomic>

using namespace DispatcherTest;

// From the login window to a downloaded model, with the client's own windows and the Generic model page.
class TestMainRoad : public GenericRoadTest {
    Q_OBJECT

    // What the service answers to the general poll (request 101) as the user's points.
    std::atomic<int> m_points{120};

    QString ShownPoints() const {
        auto* label = m_window->findChild<QLabel*>(QStringLiteral("miniUserPoints"));
        return label ? label->text() : QString();
    }

    static QList<TestService::Request> Records(const QList<TestService::Request>& requests, int modelId) {
        QList<TestService::Request> out;
        for (const TestService::Request& r : requests)
            if (r.formFields().value(QStringLiteral("model")) == QString::number(modelId))
                out << r;
        return out;
    }

private slots:
    void initTestCase() {
        RegisterBrowseMakers();
        SetUpWindow();
        service.setHandler("/design/user/api/rotate", [this](const TestService::Request&) {
            return TestService::Reply::json(
                QByteArray("{\"msg_num\":0,\"remain_points\":") + QByteArray::number(m_points.load()) + "}");
        });
    }

    void cleanupTestCase() { TearDownWindow(); }

    // Signing in builds the Generic edition with its model pages and starts the periodic codes; the model
    // page shows 20 tiles with their thumbnails; a tile of a 5-point model asks, buys, downloads and turns
    // downloaded, and reveals its file; the detail popup's download call queues and records a file alike.
    // The mini column shows the points the general poll answers, after the sign-in and after the purchase.
    void signInOpenAModelPageAndDownload() {
        SignIn();
        QTRY_COMPARE(ShownPoints(), QStringLiteral("120"));
        auto* login = qobject_cast<LoginScreen*>(Manager()->GetPageMember(4));
        const QList<int> queued = Dispatcher()->PendingCodes();
        for (int code : {101, 300, 500, 501, 801})
            QVERIFY2(queued.contains(code), qPrintable(QString::number(code)));
        QVERIFY(Dispatcher()->IsRunning());
        QCOMPARE(m_window->GetEdition(), 3);
        QTRY_VERIFY(m_window->isVisible());
        QVERIFY(login->isHidden());
        QCOMPARE(Manager()->GetCurrentMainPageId(), 300);
        for (int pageId : {301, 302, 310, 312, 314})
            QVERIFY(qobject_cast<IF_MainPageModelBrowse*>(Manager()->GetPage(pageId)));

        // The first model page with its thumbnails.
        Manager()->Slot_TopBar_TabNavigation_Switch(301);
        auto* page = qobject_cast<IF_MainPageModelBrowse*>(Manager()->GetPage(301));
        QVERIFY(page->isVisible());
        QTRY_COMPARE(page->findChildren<BrowseModeSmall_RowItem*>().size(), 20);
        for (auto* row : page->findChildren<BrowseModeSmall_RowItem*>())
            QTRY_VERIFY(row->IsThumbShown());

        // A 5-point model: the question, the purchase, the download.
        const int bought = ModelPageService::kFirstId + 1;
        // The model file is held back until the tile has been seen downloading.
        service.holdReplies(ModelPageService::FilePath(bought).toUtf8());
        BrowseModeSmall_RowItem* tile = Tile(bought);
        QVERIFY(tile);
        m_points = 115;
        {
            ModalBoxAnswerer answerer({QStringLiteral("Yes")});
            tile->slot_this_clicked();
            QVERIFY(WorkerCallsSettled());
            QCOMPARE(answerer.boxes,
                     QStringList{QStringLiteral("温馨提示:|下载该模型需花费5积分(不会重复扣除)，是否继续?")});
        }
        QCOMPARE(service.requestsTo("/design/pay/api/buy/model/10002").size(), 1);
        QTRY_COMPARE(ShownPoints(), QStringLiteral("115"));
        QCOMPARE(tile->GetDownloadToolTip(), QStringLiteral("正在下载中..."));
        tile->slot_this_clicked();
        QCOMPARE(service.requestsTo("/design/pay/api/check/model/10002").size(), 1);
        QTRY_COMPARE(service.heldCount(), 1);
        service.releaseHeld();

        const QString file = Manager()->GetItemLocalPath(m_models.FileUrl(bought));
        QTRY_COMPARE(tile->GetDownloadToolTip(), QStringLiteral("拖动模型到SketchUp中"));
        QVERIFY(QFileInfo::exists(file));
        {
            RawStoreDb store(QStringLiteral("mainroad"));
            QCOMPARE(store.Ids(QStringLiteral("select id from loaded_models where id=%1").arg(bought)),
                     QList<int>{bought});
        }
        QTRY_COMPARE(Records(service.requestsTo("/design/soft/api/model/record"), bought).size(), 1);

        tile->slot_this_clicked();
        QCOMPARE(m_launcher.urls, QList<QUrl>{QUrl::fromLocalFile(QFileInfo(file).absolutePath())});

        // The detail popup downloads through the page manager with its own page id.
        const int fromPopup = ModelPageService::kFirstId + 3;
        Manager()->Slot_DownloadSkpFile(318, fromPopup, m_models.FileUrl(fromPopup), 1);
        QTRY_VERIFY(Cache_DataDriver::Instance()->IsSkpLoaded(fromPopup));
        QVERIFY(QFileInfo::exists(Manager()->GetItemLocalPath(m_models.FileUrl(fromPopup))));
        QTRY_COMPARE(Records(service.requestsTo("/design/soft/api/model/record"), fromPopup).size(), 1);
    }
};

QTEST_MAIN(TestMainRoad)
#include "tst_mainroad.moc"
