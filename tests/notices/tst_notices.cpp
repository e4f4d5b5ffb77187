/*
 * Checks the drivers for navigation banners, pushed messages and rolling messages, and the
 * one-file downloader, against a test service. A typical test sets the service's reply for a path,
 * makes the driver call through OnWorker, then compares the driver's getters, the stored values
 * and the requests the service recorded. initTestCase() signs in once, so the later calls carry
 * the token. The drivers are shared instances, so what one test loads is still there for the next:
 * unreadMessages() lives on what pushedMessage() loaded, and rollingMessages() begins by expecting
 * a driver with nothing loaded.
 */
#include "DataDriver.h"
#include "EndpointConstants.h"
#include "HotNews_DataDriver.h"
#include "IF_UiNotifier.h"
#include "LocalStoreDataDriver.h"
#include "Login_DataDriver.h"
#include "MyHttpDownloader.h"
#include "OnWorker.h"
#include "OneFileDownloaderRole.h"
#include "PathGlobals.h"
#include "PushMessage_DataDriver.h"
#include "RecordingUiNotifier.h"
#include "RegisterTransferRoles.h"
#include "RollMessages_DataDriver.h"
#include "ServiceTest.h"
#include "TestFiles.h"
#include "ZB_Stting.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QUrl>

#include <memory>

namespace {

// The sign-in reply in initTestCase() hands this token out, and the banner and news tests expect
// it back in the Authorization header.
const QByteArray kToken = "design-token-77";
const QByteArray kBannerPath = "/design/banner/api/client/nav";
const QByteArray kNewsPath = "/design/news/api/list";
const QByteArray kAdLinkPath = "/design/adlink/api/list/client";
const QByteArray kPicturePath = "/static/news/17.jpg";
// The space after \xE0 matters: a hex escape takes in as many hex digits as follow it, so a digit
// or a letter from a to f there would change the byte.
const QByteArray kPicture = "\xFF\xD8\xFF\xE0 picture bytes";

PushMessage_DataDriver* Push() {
    return PushMessage_DataDriver::Instance();
}
HotNews_DataDriver* Banners() {
    return HotNews_DataDriver::Instance();
}
RollMessages_DataDriver* Rolling() {
    return RollMessages_DataDriver::Instance();
}

// The file name is fixed, so each picture lands in the same place. A file left by an earlier row
// would pass for a fresh download, which is why pushedMessage() deletes it first.
QString PictureFile() {
    return ZB_Stting().tempImagesDir + QStringLiteral("web_push_message.jpg");
}

int StoredPushId() {
    int id = 0;
    // The flag picks the direction: true reads the stored id into the argument, false stores the
    // argument. LastTimeLoadHotNews() works the same way.
    LocalStoreDataDriver::Instance()->LastPushMsgId(id, true);
    return id;
}

} // namespace

// Lets a whole Reply be a column of test data: banners_data() adds one per row and QFETCH takes it
// out again.
Q_DECLARE_METATYPE(TestService::Reply)

class TestNotices : public ServiceTest {
    Q_OBJECT
    RecordingUiNotifier m_notifier;

    // Builds a list of two messages: the given id with all its fields, then id 3 with only a
    // title. The second lets pushedMessage() check that an older entry is not taken up as unread.
    // An empty picture gives "pic":"".
    QByteArray NewsReply(int id, const QByteArray& picture) {
        return "[{\"id\":" + QByteArray::number(id) +
               ",\"title\":\"新的模型库\",\"summary\":\"本周更新\",\"url\":\"http://example.invalid/news/" +
               QByteArray::number(id) + "\",\"pic\":\"" + picture + "\"},{\"id\":3,\"title\":\"older\"}]";
    }
    QByteArray PictureUrl() const { return (service.baseUrl()).toUtf8() + kPicturePath; }

    // A rolling-message step as "title|link".
    QString Step(bool forward) {
        // StepMessage() fills both strings through references; joining them lets one comparison
        // cover title and link together.
        QString title, link;
        Rolling()->StepMessage(title, link, forward);
        return title + QLatin1Char('|') + link;
    }

private slots:
    void initTestCase() {
        QVERIFY(EnterHomeAndService());
        DataDriver::SetRequestTimeoutMs(10000);
        IF_UiNotifier::Register(&m_notifier);
        // As at start-up: the transfer library's roles are in place before the drivers exist.
        RegisterTransferRoles();

        // Signed in, so the notices go out with the design token.
        service.setReply("/design/clogin/", TestService::Reply::json("{\"status\":1,\"token\":\"" + kToken +
                                                                     "\",\"nickname\":\"anna\"}"));
        QVERIFY(OnWorker([&] {
            return Login_DataDriver::Instance()->DoLogin(QStringLiteral("anna"), QStringLiteral("pw"));
        }));
    }

    // The notifier is a member of this test object, so the registered pointer is withdrawn before
    // the object goes.
    void cleanupTestCase() { IF_UiNotifier::Register(nullptr); }

    // Qt Test calls this before each test function and each data row, so the toast counts below
    // start from zero for every row.
    void init() {
        ForgetLastTest();
        m_notifier.Clear();
    }

    // ---- Banners ----

    void banners_data() {
        QTest::addColumn<TestService::Reply>("reply");
        QTest::addColumn<bool>("result");
        // What GetBannerText() gives for orders 1, 2 and 3, with an empty string where no banner
        // has that order.
        QTest::addColumn<QStringList>("orders1to3");
        // The order comes both as a number and as a string. Read in sequence, 2 gets first-2, 1
        // gets its url, then "2" replaces first-2 with second-2.
        const QByteArray list =
            "[{\"order\":2,\"url\":\"http://b/first-2\"},{\"order\":1,\"url\":\"http://b/1\"},"
            "{\"order\":\"2\",\"url\":\"http://b/second-2\"}]";
        QTest::newRow("orders 2, 1, 2: the later 2 wins")
            << TestService::Reply::json(list) << true << QStringList{"http://b/1", "http://b/second-2", ""};
        QTest::newRow("status 201") << TestService::Reply::json(list, 201) << true
                                    << QStringList{"http://b/1", "http://b/second-2", ""};
        // The call returns false here although it did change the banners, so false alone does not
        // tell a caller that the old ones are still there.
        QTest::newRow("empty list: cleared, false")
            << TestService::Reply::json("[]") << false << QStringList{"", "", ""};
        // Failures keep the banners of the last good call.
        QTest::newRow("status 500") << TestService::Reply::json(list, 500) << false
                                    << QStringList{"", "", "http://b/kept-3"};
        QTest::newRow("not JSON") << TestService::Reply::json("<html>") << false
                                  << QStringList{"", "", "http://b/kept-3"};
        QTest::newRow("an object, not a list") << TestService::Reply::json("{\"order\":1,\"url\":\"x\"}")
                                               << false << QStringList{"", "", "http://b/kept-3"};
        TestService::Reply cut = TestService::Reply::json(list);
        // 20 bytes end inside the first entry's url, so the JSON cannot be parsed and the row
        // expects the same as the other failures.
        cut.cutAfter = 20;
        QTest::newRow("body cut short") << cut << false << QStringList{"", "", "http://b/kept-3"};
    }
    void banners() {
        QFETCH(TestService::Reply, reply);
        QFETCH(QStringList, orders1to3);
        // Order 3 is in none of the replies under test. If kept-3 is still there afterwards, the
        // old set was left alone; if it is gone, the new list replaced the set instead of being
        // merged into it.
        service.setReply(kBannerPath,
                         TestService::Reply::json("[{\"order\":3,\"url\":\"http://b/kept-3\"}]"));
        QVERIFY(OnWorker([&] { return Banners()->ApiGetClientNavBanners(); }));
        // Drops the preparing call's request, so that the count below covers only the call under
        // test.
        service.clearRequests();

        service.setReply(kBannerPath, reply);
        QTEST(OnWorker([&] { return Banners()->ApiGetClientNavBanners(); }), "result");
        QCOMPARE((QStringList{Banners()->GetBannerText(1), Banners()->GetBannerText(2),
                              Banners()->GetBannerText(3)}),
                 orders1to3);

        const QList<TestService::Request> requests = service.requestsTo(kBannerPath);
        // Holds for the failing rows too: a bad status or a broken body is not asked for a second
        // time.
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().method, QByteArray("GET"));
        QCOMPARE(requests.first().query, QByteArray("format=json"));
        // The header has two spaces between the word and the token, and the comparison is exact.
        QCOMPARE(requests.first().header("Authorization"), "Token  " + kToken);
    }

    void bannerBoxDue_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("due");
        QTest::newRow("never shown") << "" << true;
        QTest::newRow("shown just now") << "2024-05-01 12:00:00" << false;
        // The limit itself is not yet due: at 12:00:00 a stored 09:00:00 is exactly three hours
        // old and gives false, while 08:59:59 gives true.
        QTest::newRow("exactly three hours ago") << "2024-05-01 09:00:00" << false;
        QTest::newRow("three hours and a second ago") << "2024-05-01 08:59:59" << true;
        QTest::newRow("yesterday") << "2024-04-30 12:00:00" << true;
        // A stored text that cannot be read as a time counts like an empty one, so the box is
        // shown.
        QTest::newRow("not a time") << "soon" << true;
    }
    void bannerBoxDue() {
        QFETCH(QString, stored);
        const QDateTime now(QDate(2024, 5, 1), QTime(12, 0, 0));
        // A fixed clock makes the limits exact to the second. The lambda holds its own copy of the
        // time, since the driver calls it later.
        Banners()->SetClock([now] { return now; });
        LocalStoreDataDriver::Instance()->LastTimeLoadHotNews(stored, false);
        QTEST(Banners()->IsShowDue(), "due");

        // Showing the box now makes it not due for three more hours.
        Banners()->SaveShowTime();
        QString saved;
        LocalStoreDataDriver::Instance()->LastTimeLoadHotNews(saved, true);
        QCOMPARE(saved, QStringLiteral("2024-05-01 12:00:00"));
        QVERIFY(!Banners()->IsShowDue());
        // The driver is shared with the tests that follow, so the fixed clock is taken out again.
        Banners()->SetClock(nullptr);
    }

    // ---- Pushed messages ----

    void pushedMessage_data() {
        QTest::addColumn<int>("storedBefore");
        QTest::addColumn<bool>("withPicture");
        QTest::addColumn<int>("pictureStatus");
        QTest::addColumn<bool>("result");
        QTest::addColumn<int>("storedAfter");
        QTest::addColumn<int>("toasts");
        // The reply's newest id is 17. Against a stored 17 it is not newer, so the call returns
        // false; against the 16 of the next rows it is, and 17 becomes the stored id.
        QTest::newRow("already shown: nothing pops up") << 17 << true << 200 << false << 17 << 0;
        QTest::newRow("newer: picture fetched, then the toast") << 16 << true << 200 << true << 17 << 1;
        QTest::newRow("picture missing: the toast all the same") << 16 << true << 404 << true << 17 << 1;
        QTest::newRow("no picture: the toast at once") << 16 << false << 200 << true << 17 << 1;
    }
    void pushedMessage() {
        QFETCH(int, storedBefore);
        QFETCH(bool, withPicture);
        QFETCH(int, pictureStatus);
        QFETCH(int, toasts);
        LocalStoreDataDriver::Instance()->LastPushMsgId(storedBefore, false);
        QFile::remove(PictureFile());
        service.setReply(kNewsPath, TestService::Reply::json(NewsReply(17, withPicture ? PictureUrl() : "")));
        service.setReply(kPicturePath, TestService::Reply::raw(kPicture, "image/jpeg", pictureStatus));

        QTEST(OnWorker([&] { return Push()->ApiGetNewsList(); }), "result");
        // Read straight after the call and before any wait for the picture: the id is already
        // stored while the toast may still be to come.
        QTEST(StoredPushId(), "storedAfter");
        QCOMPARE(service.requestsTo(kNewsPath).first().query, QByteArray());
        QCOMPARE(service.requestsTo(kNewsPath).first().header("Authorization"), "Token  " + kToken);

        // The newest message is kept, shown or not.
        QCOMPARE(Push()->GetMessageId(), 17);
        QCOMPARE(Push()->GetTitle(), QStringLiteral("新的模型库"));
        QCOMPARE(Push()->GetSummary(), QStringLiteral("本周更新"));
        QCOMPARE(Push()->GetUrl(), QStringLiteral("http://example.invalid/news/17"));
        QMap<int, StringMap> unread;
        QVERIFY(Push()->GetMessages(unread));
        QCOMPARE(unread.value(17).value(QStringLiteral("title")), QStringLiteral("新的模型库"));
        // The reply's older entry must not turn up among the unread messages.
        QVERIFY(!unread.contains(3));

        if (toasts == 0) {
            QVERIFY(service.requestsTo(kPicturePath).isEmpty());
            QCOMPARE(m_notifier.Count(QStringLiteral("push box")), 0);
            return;
        }
        if (!withPicture) {
            // Nothing to wait for: the toast was asked for during the call, without a picture.
            QCOMPARE(m_notifier.Count(QStringLiteral("push box")), 1);
            QCOMPARE(Push()->GetPicturePath(), QString());
            QVERIFY(service.requestsTo(kPicturePath).isEmpty());
            return;
        }
        // The path is set as soon as the call returns, before the file has to exist.
        QCOMPARE(Push()->GetPicturePath(), PictureFile());
        // The toast waits for the download to end, well or badly, so this has to run the event
        // loop. A 404 must lead here as well.
        QTRY_COMPARE_WITH_TIMEOUT(m_notifier.Count(QStringLiteral("push box")), 1, 15000);
        QCOMPARE(service.requestsTo(kPicturePath).size(), 1);
        if (pictureStatus == 200)
            QCOMPARE(ReadAll(PictureFile()), kPicture);
    }

    void pushedMessageFailureChangesNothing() {
        int stored = 16;
        LocalStoreDataDriver::Instance()->LastPushMsgId(stored, false);
        // Id 40 is above the stored 16, so if the body of a failed reply were used, both the
        // stored id and the kept message would show it.
        service.setReply(kNewsPath, TestService::Reply::json(NewsReply(40, ""), 500));
        QVERIFY(!OnWorker([&] { return Push()->ApiGetNewsList(); }));
        service.setReply(kNewsPath, TestService::Reply::json("[]"));
        QVERIFY(!OnWorker([&] { return Push()->ApiGetNewsList(); }));
        QCOMPARE(StoredPushId(), 16);
        QVERIFY(Push()->GetMessageId() != 40);
        QCOMPARE(m_notifier.Count(QStringLiteral("push box")), 0);
    }

    // Loads nothing itself: it needs an unread message from the tests before it, which Qt Test
    // runs in the order they are declared.
    void unreadMessages() {
        int count = -1;
        QVERIFY(Push()->GetUnreadCount(count));
        QMap<int, StringMap> unread;
        QVERIFY(Push()->GetMessages(unread));
        QCOMPARE(count, unread.size());
        QVERIFY(count >= 1);
        // firstKey() needs a map that is not empty, which the two checks above ensure. It is the
        // lowest unread id, and marking it must lower the count by exactly one.
        QVERIFY(Push()->SetMessageRead(unread.firstKey()));
        int after = -1;
        QVERIFY(Push()->GetUnreadCount(after));
        QCOMPARE(after, count - 1);
    }

    // ---- Rolling messages ----

    void rollingMessages() {
        const QString welcome =
            QStringLiteral("欢迎访问论坛|") + service.baseUrl() + QStringLiteral("/forum");
        // Holds only while no test before this one has loaded rolling messages into the shared
        // driver.
        QCOMPARE(Step(true), welcome); // nothing loaded yet

        service.setReply(kAdLinkPath,
                         TestService::Reply::json("[{\"id\":9,\"title\":\"nine\",\"url\":\"u9\"},"
                                                  "{\"id\":3,\"title\":\"three\",\"url\":\"u3\"},"
                                                  "{\"id\":5,\"title\":\"five\",\"url\":\"u5\"}]"));
        QVERIFY(OnWorker([&] { return Rolling()->ApiGetAdLinks(); }));
        QCOMPARE(service.requestsTo(kAdLinkPath).first().query, QByteArray("format=json"));
        // The reply lists 9, 3, 5; the map orders them by id, and the steps below follow that
        // order.
        QCOMPARE(Rolling()->CopyMessages().keys(), QList<int>({3, 5, 9}));

        QStringList forward;
        // Four steps over three messages show the wrap: 3, 5, 9, then 3 again. Going backward does
        // not wrap, as the next check shows.
        for (int i = 0; i < 4; ++i)
            forward << Step(true);
        QCOMPARE(forward, QStringList({"three|u3", "five|u5", "nine|u9", "three|u3"}));
        QCOMPARE(Step(false), QStringLiteral("three|u3")); // nothing below 3
        // Moves from 3 to 5, so that the next step forward reaches 9 and the way back down can be
        // checked.
        Step(true);
        QCOMPARE(Step(true), QStringLiteral("nine|u9"));
        QCOMPARE(Step(false), QStringLiteral("five|u5")); // 8, 7 and 6 are skipped
        QCOMPARE(Step(false), QStringLiteral("three|u3"));

        // A failed refresh keeps the messages.
        service.setReply(kAdLinkPath, TestService::Reply::json("oops", 502));
        QVERIFY(!OnWorker([&] { return Rolling()->ApiGetAdLinks(); }));
        QCOMPARE(Rolling()->CopyMessages().size(), 3);

        // A message without a title, and an empty list, give the welcome entry.
        service.setReply(kAdLinkPath, TestService::Reply::json("[{\"id\":4,\"url\":\"u4\"}]"));
        QVERIFY(OnWorker([&] { return Rolling()->ApiGetAdLinks(); }));
        QCOMPARE(Step(true), welcome);
        service.setReply(kAdLinkPath, TestService::Reply::json("[]"));
        QVERIFY(!OnWorker([&] { return Rolling()->ApiGetAdLinks(); }));
        QCOMPARE(Step(false), welcome);
    }

    // ---- The one-file downloader behind the pushed-message picture ----

    void oneFileDownload_data() {
        QTest::addColumn<QString>("address"); // "@" stands for the service
        QTest::addColumn<int>("status");
        // "started" is what StartDownload() returns; "error" is what the end handler is told,
        // where true means failure.
        QTest::addColumn<bool>("started");
        QTest::addColumn<bool>("error");
        QTest::newRow("written") << "@/static/one.bin" << 200 << true << false;
        QTest::newRow("not found") << "@/static/one.bin" << 404 << true << true;
        // A refused address still reports its end: StartDownload() returns false and the handler
        // is called once with true, so a caller can rely on the handler alone.
        QTest::newRow("not http: refused at once") << "ftp://127.0.0.1/one.bin" << 200 << false << true;
    }
    void oneFileDownload() {
        QFETCH(QString, address);
        QFETCH(int, status);
        QFETCH(bool, error);
        service.setReply("/static/one.bin",
                         TestService::Reply::raw("0123456789", "application/octet-stream", status));
        std::unique_ptr<OneFileDownloaderRole> downloader(OneFileDownloaderRole::Create());
        QVERIFY(downloader);
        QList<bool> ends;
        // Set before the start, because a refused address may report its end without any transfer.
        downloader->SetEndHandler([&ends](bool failed) { ends << failed; });
        const QString target = home.filePath(QStringLiteral("one.bin"));
        QFile::remove(target);
        address.replace(QLatin1Char('@'), service.baseUrl());

        QTEST(downloader->StartDownload(QUrl(address), target), "started");
        QTRY_COMPARE_WITH_TIMEOUT(ends.size(), 1, 15000);
        QCOMPARE(ends.first(), error);
        if (!error)
            QCOMPARE(ReadAll(target), QByteArray("0123456789"));
        // At most one rather than exactly one, since the refused ftp address never reaches the
        // service.
        QVERIFY(service.requestsTo("/static/one.bin").size() <= 1);
    }

    // A pushed picture that streams without end, or announces more than a picture's limit, stops at that
    // limit and leaves no file; one of exactly the limit is kept.
    void oneFilePictureLimit_data() {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<bool>("announced");
        QTest::addColumn<bool>("error");
        const qint64 limit = MyHttpDownloader::kMaxPictureBytes;
        QTest::newRow("at the limit") << limit << false << false;
        QTest::newRow("past the limit, announced") << limit + 1 << true << true;
        // The stream is in fact four times the limit, with no length given. That is long enough to
        // show in the count of sent bytes if the download failed to stop.
        QTest::newRow("without end") << 4 * limit << false << true;
    }
    void oneFilePictureLimit() {
        QFETCH(qint64, bytes);
        QFETCH(bool, announced);
        QFETCH(bool, error);
        // The body is left empty because streamBytes sets how much the service sends.
        TestService::Reply reply = TestService::Reply::raw(QByteArray(), "image/jpeg");
        reply.streamBytes = bytes;
        reply.noContentLength = !announced;
        service.setReply("/static/push.jpg", reply);
        // The service's counter runs on across rows, so only the difference from here belongs to
        // this download.
        const qint64 sentBefore = service.piecesWritten();
        std::unique_ptr<OneFileDownloaderRole> downloader(OneFileDownloaderRole::Create());
        QVERIFY(downloader);
        QList<bool> ends;
        downloader->SetEndHandler([&ends](bool failed) { ends << failed; });
        const QString target = home.filePath(QStringLiteral("push.jpg"));
        QFile::remove(target);

        QVERIFY(downloader->StartDownload(QUrl(service.baseUrl() + QStringLiteral("/static/push.jpg")), target));
        QTRY_COMPARE_WITH_TIMEOUT(ends.size(), 1, 30000);
        QCOMPARE(ends.first(), error);
        // Checked once the end has been reported: by then a stopped download's partial file must
        // already be gone.
        QCOMPARE(QFileInfo::exists(target), !error);
        // The service may have written more than the downloader took before it noticed the stop,
        // so up to twice the limit is allowed; the full stream of four times the limit would fail.
        if (error)
            QVERIFY(service.piecesWritten() - sentBefore < 2 * MyHttpDownloader::kMaxPictureBytes);
        else
            QCOMPARE(QFileInfo(target).size(), bytes);
    }
};

// Runs on a QCoreApplication without a GUI, which is enough because toasts are only counted by the
// recording notifier.
QTEST_GUILESS_MAIN(TestNotices)
#include "tst_notices.moc"
