// The model-library driver's request codes, driven turn by turn through the dispatcher: unread notices
// and points (101), the purchase count (303), and the category tree forgotten at logout.
#include "DispatcherTestSupport.h"
#include "ItemDriverTestSupport.h"
#include "Kiv_Item_DataDriver.h"
#include "LogTail.h"
#include "MenuItemDataModel.h"
#include "OnWorker.h"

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
        DataDriver::SetRequestTimeoutMs(StateWaitMs());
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
        QVERIFY(Turn());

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

    // The poll on the dispatcher's timer, answered with an object of almost the whole reply limit holding one
    // array of zeros: the call is made off the GUI thread, and its reply is refused unread there, with one
    // log line naming the call. The counts it had stay, and the window hears of nothing new.
    void hugePollReplyIsRefusedOffTheGuiThread() {
        service().setReply("/design/user/api/rotate",
                           TestService::Reply::json(R"({"msg_num":3,"remain_points":5})"), "GET");
        Post(101, {"sleep=0"});
        QVERIFY(Turn());
        const QString group = QStringLiteral("ClientApiGetUnreadMessage");
        QCOMPARE(driver()->GetString(group, QStringLiteral("MsgNum")), QStringLiteral("3"));

        QByteArray body = "{\"msg_num\":9,\"remain_points\":9,\"list\":[";
        const qsizetype size = DataDriver::kMaxReplyBytes - 1024;
        body.reserve(size);
        while (body.size() < size - 4)
            body += "0,";
        body += "0]}";
        TestService::Reply huge = TestService::Reply::json(body);
        huge.chunkBytes = 1024 * 1024;
        service().setReply("/design/user/api/rotate", huge, "GET");
        body = QByteArray();
        // Logged, not fatal, so that a call on the GUI thread shows in the log.
        const bool fatal = DataDriver::GuiThreadCallsFatal();
        DataDriver::SetGuiThreadCallsFatal(false);
        QSignalSpy answered(Dispatcher(), &AllDataDriverManager::signal_data_refreshed_answer_to_ui);
        const qint64 from = LogSize();
        Post(101, {"sleep=0"});
        Dispatcher()->Start();
        QTRY_VERIFY(LogFrom(from).contains(QStringLiteral("ClientApiGetUnreadMessage error 0")));
        // Read before the stop, which (as a sign-out) forgets the account's counts.
        const QString unread = driver()->GetString(group, QStringLiteral("MsgNum"));
        const QString points = driver()->GetString(group, QStringLiteral("RemainPoints"));
        Dispatcher()->Stop();
        DataDriver::SetGuiThreadCallsFatal(fatal);
        QVERIFY(TurnsEnded());

        const QString log = LogFrom(from);
        QVERIFY2(!log.contains(QStringLiteral("on the GUI thread")), qPrintable(log.left(2000)));
        QCOMPARE(log.count(QStringLiteral("ClientApiGetUnreadMessage: a reply of")), 1);
        QVERIFY(log.contains(QStringLiteral("is refused unread")));
        QCOMPARE(unread, QStringLiteral("3"));
        QCOMPARE(points, QStringLiteral("5"));
        QCOMPARE(answered.size(), 0);
    }

    void purchaseCountOnceWithoutAnswer() {
        service().setReply("/api/model/addBuyCount", TestService::Reply::json(R"({"success":true})"), "POST");
        QSignalSpy answered(Dispatcher(), &AllDataDriverManager::signal_data_refreshed_answer_to_ui);
        Post(303, {"sleep=0", "id=42"});
        QVERIFY(Turn());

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
        QVERIFY(OnWorker([this] { return driver()->Api_PV_GetAllCategory(0); }));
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
