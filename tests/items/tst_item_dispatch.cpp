// The model-library driver's request codes, driven turn by turn through the dispatcher: unread notices
// and points (101), the purchase count (303), and the category tree forgotten at logout.
#include "DispatcherTestSupport.h"
#include "ItemDriverTestSupport.h"
#include "Kiv_Item_DataDriver.h"
#include "MenuItemDataModel.h"

#include <QSignalSpy>
#include <QTest>

using namespace DispatcherTest;

class TestItemDispatch : public QObject {
    Q_OBJECT
    ItemDriverSession m_session;
    TestService& service() { return m_session.service; }
    Kiv_Item_DataDriver* driver() { return Kiv_Item_DataDriver::Instance(); }

private slots:
    void initTestCase() {
        QVERIFY(m_session.Start(QByteArray(), 2));
        DataDriver::SetRequestTimeoutMs(5000);
    }

    void init() {
        Dispatcher()->Stop();
        Drain();
        service().clearRoutes();
        service().clearRequests();
    }

    void unreadNoticesOnTheirTurn() {
        service().setReply("/design/user/api/rotate",
                           TestService::Reply::json(R"({"msg_num":3,"remain_points":-5})"), "GET");
        QSignalSpy answered(Dispatcher(), &AllDataDriverManager::signal_data_refreshed_answer_to_ui);
        Post(101, {"sleep=0"});
        Dispatcher()->ProcessNextRequest();

        QCOMPARE(service().requestCount(), 1);
        QCOMPARE(service().lastRequest().header("Authorization"),
                 "Token  " + ItemDriverSession::DesignToken().toUtf8());
        const QString group = QStringLiteral("ClientApiGetUnreadMessage");
        QCOMPARE(driver()->GetString(group, QStringLiteral("MsgNum")), QStringLiteral("3"));
        QCOMPARE(driver()->GetString(group, QStringLiteral("RemainPoints")), QStringLiteral("0"));
        QCOMPARE(answered.size(), 1);
        QCOMPARE(answered.first().first().toInt(), 101);
        QCOMPARE(Arg(101, QStringLiteral("sleep")), QStringLiteral("360"));
        QVERIFY(Dispatcher()->PendingCodes().contains(101));
    }

    void purchaseCountOnceWithoutAnswer() {
        service().setReply("/api/model/addBuyCount", TestService::Reply::json(R"({"success":true})"), "POST");
        QSignalSpy answered(Dispatcher(), &AllDataDriverManager::signal_data_refreshed_answer_to_ui);
        Post(303, {"sleep=0", "id=42"});
        Dispatcher()->ProcessNextRequest();

        QCOMPARE(service().requestCount(), 1);
        QCOMPARE(service().lastRequest().body, QByteArray("modelId=42"));
        QCOMPARE(answered.size(), 0);
        QVERIFY(!Dispatcher()->PendingCodes().contains(303));
    }

    void logoutForgetsTheCategoryTree() {
        service().setReply(
            "/api/model/getPvModelCategoryTree",
            TestService::Reply::json(R"({"success":true,"data":{"category":[{"id":1,"name":"家具"}]}})"),
            "POST");
        QVERIFY(driver()->Api_PV_GetAllCategory(0));
        std::shared_ptr<MenuItemDataModel> furniture = driver()->FindCategoryNode(QStringLiteral("家具"));
        QVERIFY(furniture);
        const std::weak_ptr<MenuItemDataModel> tree = furniture;
        Dispatcher()->Stop();
        QVERIFY(!driver()->FindCategoryNode(QStringLiteral("家具")));
        QCOMPARE(furniture->GetName(), QStringLiteral("家具")); // whoever holds it keeps it
        furniture.reset();
        QVERIFY(tree.expired());
    }
};

QTEST_GUILESS_MAIN(TestItemDispatch)
#include "tst_item_dispatch.moc"
