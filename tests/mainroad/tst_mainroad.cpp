#include "AllDataDriverManager.h"
#include "Cache_DataDriver.h"
#include "DispatcherTestSupport.h"
#include "IF_WidgetMaker.h"
#include "LocalStoreDataDriver.h"
#include "Login2_DataDriver.h"
#include "Login_DataDriver.h"
#include "ModalBoxAnswerer.h"
#include "ModelPageService.h"
#include "MyQLineEdit_B.h"
#include "PathGlobals.h"
#include "RawStoreDb.h"
#include "RegisterBrowseMakers.h"
#include "RegisterTransferRoles.h"
#include "SecretStore.h"
#include "ServiceTest.h"
#include "UiDriverManager.h"
#include "UrlRecordingLauncher.h"
#include "list/IF_BrowseModeSmall_ViewTable.h"
#include "login/LoginScreen.h"
#include "mainwindow/MainWindow.h"
#include "rows/BrowseModeSmall_RowItem.h"
#include "standin/MainPageModelBrowse_StandIn.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace DispatcherTest;

namespace {

UiDriverManager* Manager() {
    return UiDriverManager::Instance();
}

// No secret service in the test's session: the remembered password is never asked for.
class NoSecrets : public SecretStore {
public:
    bool Read(const QString&, QString&) override { return false; }
    bool Write(const QString&, const QString&) override { return true; }
    bool Remove(const QString&) override { return true; }
};

} // namespace

// From the login window to a downloaded model, with the client's own windows and the Generic model page.
class TestMainRoad : public ServiceTest {
    Q_OBJECT

    ModelPageService m_models{service};
    UrlRecordingLauncher m_launcher;
    NoSecrets m_secrets;
    MainWindow* m_window = nullptr;

    static QList<TestService::Request> Records(const QList<TestService::Request>& requests, int modelId) {
        QList<TestService::Request> out;
        for (const TestService::Request& r : requests)
            if (r.formFields().value(QStringLiteral("model")) == QString::number(modelId))
                out << r;
        return out;
    }

    BrowseModeSmall_RowItem* Tile(int modelId) {
        auto* page = qobject_cast<MainPageModelBrowse_StandIn*>(Manager()->GetPage(301));
        if (!page)
            return nullptr;
        for (auto* row : page->findChildren<BrowseModeSmall_RowItem*>())
            if (row->GetItem().GetId() == modelId)
                return row;
        return nullptr;
    }

private slots:
    void initTestCase() {
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/kiv-test-bus");
        SecretStore::SetInstance(&m_secrets);
        QVERIFY(EnterHomeAndService());
        m_models.Install();
        service.setHandler("/login/", [](const TestService::Request&) {
            return TestService::Reply::json(
                "{\"success\":true,\"data\":{\"id\":1001,\"avatar\":\"\",\"name\":"
                "\"demo-account\",\"cloudIdentityTag\":1}}");
        });
        Launcher::Install(&m_launcher);
        BrowseModeSmall_RowItemBase::SetThumbPollPeriodMs(100);
        PathGlobals::InitAppDirPath();
        RegisterTransferRoles();
        RegisterBrowseMakers();
        Manager()->Init();
        m_window = new MainWindow(nullptr, false);
        QVERIFY(m_window->Init());
    }

    void cleanupTestCase() {
        AllDataDriverManager::Instance()->Stop();
        Launcher::Install(nullptr);
    }

    // Signing in builds the Generic edition with its model pages and starts the periodic codes; the model
    // page shows 20 tiles with their thumbnails; a tile of a 5-point model asks, buys, downloads and turns
    // downloaded, and reveals its file; the detail popup's download call queues and records a file alike.
    void signInOpenAModelPageAndDownload() {
        auto* login = qobject_cast<LoginScreen*>(Manager()->GetPageMember(4));
        QVERIFY(login);
        // The Generic edition, as the window's source chooser sets it.
        Login2_DataDriver::Instance()->SetLoginMode(3);
        QTRY_VERIFY(login->isVisible());
        auto* user = login->findChild<MyQLineEdit_B*>(QStringLiteral("userEdit"));
        auto* password = login->findChild<MyQLineEdit_B*>(QStringLiteral("passwordEdit"));
        user->setFocus();
        QTest::keyClicks(user, QStringLiteral("demo"));
        password->setFocus();
        QTest::keyClicks(password, QStringLiteral("secret12"));
        QTest::keyClick(password, Qt::Key_Return);

        QTRY_VERIFY_WITH_TIMEOUT(Manager()->GetLoginCount() == 1, 60000);
        const QList<int> queued = Dispatcher()->PendingCodes();
        for (int code : {101, 300, 500, 501, 801})
            QVERIFY2(queued.contains(code), qPrintable(QString::number(code)));
        QVERIFY(Dispatcher()->IsRunning());
        QCOMPARE(m_window->GetEdition(), 3);
        QTRY_VERIFY(m_window->isVisible());
        QVERIFY(login->isHidden());
        QCOMPARE(Manager()->GetCurrentMainPageId(), 300);
        for (int pageId : {301, 302, 310, 312, 314})
            QVERIFY(qobject_cast<MainPageModelBrowse_StandIn*>(Manager()->GetPage(pageId)));

        // The first model page with its thumbnails.
        Manager()->Slot_TopBar_TabNavigation_Switch(301);
        auto* page = qobject_cast<MainPageModelBrowse_StandIn*>(Manager()->GetPage(301));
        QVERIFY(page->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(page->findChildren<BrowseModeSmall_RowItem*>().size(), 20, 30000);
        for (auto* row : page->findChildren<BrowseModeSmall_RowItem*>())
            QTRY_VERIFY_WITH_TIMEOUT(row->IsThumbShown(), 30000);

        // A 5-point model: the question, the purchase, the download.
        const int bought = ModelPageService::kFirstId + 1;
        m_models.SetFileDelayMs(1500);
        BrowseModeSmall_RowItem* tile = Tile(bought);
        QVERIFY(tile);
        {
            ModalBoxAnswerer answerer({QStringLiteral("Yes")});
            tile->slot_this_clicked();
            QCOMPARE(answerer.boxes,
                     QStringList{QStringLiteral("温馨提示:|下载该模型需花费5积分(不会重复扣除)，是否继续?")});
        }
        QCOMPARE(service.requestsTo("/design/pay/api/buy/model/10002").size(), 1);
        QCOMPARE(tile->GetDownloadToolTip(), QStringLiteral("正在下载中..."));
        tile->slot_this_clicked();
        QCOMPARE(service.requestsTo("/design/pay/api/check/model/10002").size(), 1);

        const QString file = Manager()->GetItemLocalPath(m_models.FileUrl(bought));
        QTRY_COMPARE_WITH_TIMEOUT(tile->GetDownloadToolTip(), QStringLiteral("拖动模型到SketchUp中"), 30000);
        QVERIFY(QFileInfo::exists(file));
        {
            RawStoreDb store(QStringLiteral("mainroad"));
            QCOMPARE(store.Ids(QStringLiteral("select id from loaded_models where id=%1").arg(bought)),
                     QList<int>{bought});
        }
        QTRY_COMPARE_WITH_TIMEOUT(Records(service.requestsTo("/design/soft/api/model/record"), bought).size(),
                                  1, 30000);

        tile->slot_this_clicked();
        QCOMPARE(m_launcher.urls, QList<QUrl>{QUrl::fromLocalFile(QFileInfo(file).absolutePath())});

        // The detail popup downloads through the page manager with its own page id.
        m_models.SetFileDelayMs(0);
        const int fromPopup = ModelPageService::kFirstId + 3;
        Manager()->Slot_DownloadSkpFile(318, fromPopup, m_models.FileUrl(fromPopup), 1);
        QTRY_VERIFY_WITH_TIMEOUT(Cache_DataDriver::Instance()->IsSkpLoaded(fromPopup), 30000);
        QVERIFY(QFileInfo::exists(Manager()->GetItemLocalPath(m_models.FileUrl(fromPopup))));
        QTRY_COMPARE_WITH_TIMEOUT(
            Records(service.requestsTo("/design/soft/api/model/record"), fromPopup).size(), 1, 30000);
    }
};

QTEST_MAIN(TestMainRoad)
#include "tst_mainroad.moc"
