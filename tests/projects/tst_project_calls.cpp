// The team-project calls of the design service, the kept project trees and the my_tasks rows.
#include "OnWorker.h"
#include "ProjectsTestSupport.h"

#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>

namespace {

using Call = std::function<bool(Kiv_UserProject_DataDriver*)>;
using Fields = QMap<QString, QString>;

// The field names of a raw form body in the order they arrived.
QStringList FieldOrder(const QByteArray& body) {
    // The raw body is split before anything is decoded. A "&" or "=" inside a value arrives
    // percent-encoded, so it cannot be taken for a separator here; an unencoded one would show up
    // as an extra name.
    QStringList names;
    for (const QByteArray& pair : body.split('&'))
        names << QString::fromUtf8(pair.left(pair.indexOf('=')));
    return names;
}

// Goes through the record's JSON text, so a test can compare single members without depending on
// how the text is laid out.
QJsonObject ObjectOf(const UserProjectRecord& record) {
    return QJsonDocument::fromJson(QByteArray::fromStdString(record.GetJson())).object();
}

} // namespace

// Lets QTest keep a std::function in a data column and QFETCH read it back. The macro specialises
// a Qt template, so it must stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Call)

class TestProjectCalls : public ProjectServiceTest {
    Q_OBJECT
private slots:
    // When this check fails, QTest skips the test functions, so the tests below can rely on a
    // signed-in user and installed routes.
    void initTestCase() { QVERIFY(StartSignedIn()); }
    // The registered notifier and chooser are members of this object, so they must be unregistered
    // before it is destroyed.
    void cleanupTestCase() { StopRecording(); }
    // QTest calls this before each test function and again before each data row, so request counts
    // and tips belong to the current row alone.
    void init() { ForgetRecordings(); }

    // What each call puts on the wire: verb, path, query and the form fields in their order, with every
    // key and value percent-encoded so that "&", "=", "+" and Chinese text arrive as they were given.
    void formCalls_data() {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("path");
        // The arrival order needs its own column: Fields is a QMap, which sorts by key and forgets
        // the order on the wire.
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<Fields>("fields");

        // Sent unencoded, this title would break the form apart: "title=a&prj_status=1+..." adds a
        // second "prj_status", and the brief "b=2&c" adds a field "c", giving five names instead
        // of three. A bare "+" would be read as a space.
        const QString tricky = QStringLiteral("a&prj_status=1+中 'x'");
        // The outer lambda copies what it uses, because it is stored in the table and runs after
        // this function has returned. The inner one may capture by reference, since OnWorker hands
        // back its result before the locals go.
        QTest::newRow("create project") << Call([=](auto* d) {
            int id = 0;
            return OnWorker([&] { return d->ApiCreateProject(tricky, QStringLiteral("b=2&c"), &id); }) &&
                   id > 0;
        }) << QByteArray("POST") << QByteArray("/design/prj/api/")
                                        << QStringList{"title", "brief", "prj_status"}
                                        << Fields{{"title", tricky}, {"brief", "b=2&c"}, {"prj_status", "0"}};
        // Added while the table is built, because this row demands that the call succeeds, and the
        // path needs the id the service gave out.
        const int project = team.addProject(QStringLiteral("fields"));
        QTest::newRow("project fields in key order") << Call([=](auto* d) {
            return OnWorker([&] {
                // The pairs are written title first but expected brief first: this call sends its
                // fields sorted by key, unlike the create call above with its fixed order of
                // title, brief, prj_status.
                return d->ApiModifyProjectField(project, {{"title", "T&x=1+中"}, {"brief", "B=&+中"}});
            });
        }) << QByteArray("PATCH") << "/design/prj/api/" + QByteArray::number(project)
                                                     << QStringList{"brief", "title"}
                                                     << Fields{{"brief", "B=&+中"}, {"title", "T&x=1+中"}};
        // The two numbers part ways: 5 goes into the path and 9 becomes the "prj" field, ahead of
        // the given "user".
        QTest::newRow("worker of component 5 of project 9") << Call([](auto* d) {
            OnWorker([&] { return d->ApiModifyComponentFields(5, 9, {{"user", "12"}}); });
            return true; // the service knows no component 5
        }) << QByteArray("PATCH") << QByteArray("/design/prj/api/component/5")
                                                            << QStringList{"prj", "user"}
                                                            << Fields{{"prj", "9"}, {"user", "12"}};
        QTest::newRow("create component")
            << Call([=](auto* d) {
                   // No user is passed, yet "user" is expected as 1001, the same uid that taskRows
                   // finds on the signed-in user's rows. The 7 and 1 become "prj" and "is_main".
                   int id = 0;
                   return OnWorker([&] { return d->ApiCreateComponent(7, 1, tricky, &id); }) && id > 0;
               })
            << QByteArray("POST") << QByteArray("/design/prj/api/component/")
            << QStringList{"is_main", "title", "prj", "user"}
            << Fields{{"is_main", "1"}, {"title", tricky}, {"prj", "7"}, {"user", "1001"}};
        QTest::newRow("modify component with worker")
            << Call([](auto* d) {
                   // Arguments in order: 3 goes into the path, 0 to "is_main", "k&v" to "title", 7
                   // to "prj" and 12 to "user". The call's own result is dropped, so the row
                   // judges the request and not the answer.
                   OnWorker([&] { return d->ApiModifyComponent(3, 0, "k&v", 7, 12); });
                   return true;
               })
            << QByteArray("PATCH") << QByteArray("/design/prj/api/component/3")
            << QStringList{"is_main", "title", "prj", "user"}
            << Fields{{"is_main", "0"}, {"title", "k&v"}, {"prj", "7"}, {"user", "12"}};
        QTest::newRow("modify component without worker")
            << Call([](auto* d) {
                   // A worker of 0 means none: the "user" field is left out of the form rather
                   // than sent as "0".
                   OnWorker([&] { return d->ApiModifyComponent(3, 1, "k", 7, 0); });
                   return true;
               })
            << QByteArray("PATCH") << QByteArray("/design/prj/api/component/3")
            << QStringList{"is_main", "title", "prj"}
            << Fields{{"is_main", "1"}, {"title", "k"}, {"prj", "7"}};
        QTest::newRow("modify project") << Call([](auto* d) {
            OnWorker([&] { return d->ApiModifyProject(4, "t&u", "b", 1); });
            return true;
        }) << QByteArray("PATCH") << QByteArray("/design/prj/api/4")
                                        << QStringList{"title", "brief", "prj_status"}
                                        << Fields{{"title", "t&u"}, {"brief", "b"}, {"prj_status", "1"}};
        QTest::newRow("default file") << Call([](auto* d) {
            OnWorker([&] { return d->ApiModifySkp(8, {{"is_default", "1"}}); });
            return true;
        }) << QByteArray("PATCH") << QByteArray("/design/prj/api/skp/8")
                                      << QStringList{"is_default"} << Fields{{"is_default", "1"}};
    }
    void formCalls() {
        QFETCH(Call, call);
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, path);
        QFETCH(QStringList, order);
        QFETCH(Fields, fields);
        QVERIFY(call(Driver()));
        const QList<TestService::Request> sent = service.requestsTo(path);
        // Must come before last(), which may not be called on an empty list.
        QVERIFY(!sent.isEmpty());
        const TestService::Request& r = sent.last();
        QCOMPARE(r.method, method);
        // The two spaces after "Token" are part of the expected header value.
        QCOMPARE(r.header("authorization"), "Token  " + Token());
        // The order is read from the raw body and the values from the decoded form, so a wrong
        // order and a wrong encoding fail in separate checks.
        QCOMPARE(FieldOrder(r.body), order);
        QCOMPARE(r.formFields(), fields);
    }

    // The service answers with its own "status" in the body; the delete call believes that one.
    void deleteProject_data() {
        QTest::addColumn<TestService::Reply>("reply");
        QTest::addColumn<bool>("deleted");
        // The body outranks the HTTP code in both directions: 201 under HTTP 500 counts as
        // deleted, while 404 under HTTP 200 further down does not.
        QTest::newRow("201 in the body under HTTP 500")
            << TestService::Reply::json("{\"status\":201}", 500) << true;
        QTest::newRow("200 in the body") << TestService::Reply::json("{\"status\":200}") << true;
        // A missing "status" counts as failure, even though the HTTP code is 200.
        QTest::newRow("HTTP 200 without status") << TestService::Reply::json("{\"detail\":\"ok\"}") << false;
        QTest::newRow("404 in the body under HTTP 200")
            << TestService::Reply::json("{\"status\":404}") << false;
        QTest::newRow("not JSON") << TestService::Reply::raw("<html>", "text/html") << false;
    }
    void deleteProject() {
        QFETCH(TestService::Reply, reply);
        QFETCH(bool, deleted);
        service.setReply("/design/prj/api/77", reply, "DELETE");
        QCOMPARE(OnWorker([&] { return Driver()->ApiDeleteProject(77); }), deleted);
        // Exactly one request is expected in the failing rows too, so a refused delete must not be
        // repeated.
        QCOMPARE(service.requestsTo("/design/prj/api/77").size(), 1);
        // Clearing drops the reply set for this row; installing again brings back the team-project
        // routes that later tests use.
        service.clearRoutes();
        team.install(service);
    }

    // The list keeps each project with its components (no files); a project fetch adds the files. The main
    // name comes from the component whose "is_main" is 1; a file record is named after "skp_pic" and sized
    // by "skp_file_size", also beyond 32 bits.
    void projectTrees() {
        const int house = team.addProject(QStringLiteral("House"), 0);
        const int shed = team.addProject(QStringLiteral("Shed"), 1);
        const int kitchen = team.addComponent(house, QStringLiteral("Kitchen"), 0);
        // The main component is added second, so taking the first component's name would give
        // "Kitchen" and fail.
        const int hall = team.addComponent(house, QStringLiteral("Hall"), 1);
        team.addComponent(shed, QStringLiteral("Roof"), 0);
        // This file exists before the list is fetched, which gives the later check for an empty
        // kitchen its meaning: the list call leaves files out even when there are some.
        team.addFile(kitchen, "k/1.skp", "KITCHEN", "k/1.jpg", "JPG", 1);
        QVERIFY(OnWorker([&] { return Driver()->ApiGetProjectList(); }));

        UserProjectRecord record;
        Driver()->UpdateProjectRecord(house, &record);
        QCOMPARE(record.GetId(), house);
        QCOMPARE(record.GetName(), QStringLiteral("House"));
        QCOMPARE(record.GetMainComponentName(), QStringLiteral("Hall"));
        QCOMPARE(record.GetItemList().value("prj_status"), QStringLiteral("0"));
        QCOMPARE(ObjectOf(record).value("title").toString(), QStringLiteral("House"));
        // QMap returns its keys in ascending order, so the comparison counts on the kitchen, added
        // first, having the lower id.
        QCOMPARE(record.GetComponents().keys(), (QList<int>{kitchen, hall}));
        QCOMPARE(record.GetComponents().value(hall).GetItemList().value("is_main"), QStringLiteral("1"));
        QVERIFY(record.GetComponents().value(kitchen).GetComponents().isEmpty());

        // The same record object is filled again, so "Hall" from the house must be gone afterwards
        // and not linger as the shed's main name.
        Driver()->UpdateProjectRecord(shed, &record);
        QCOMPARE(record.GetMainComponentName(), QString()); // no "is_main" of 1
        QMap<int, std::string> finished;
        Driver()->GetProjectsByStatus(finished, 1);
        QCOMPARE(finished.keys(), QList<int>{shed});

        // The file list of the kitchen, with a size beyond 32 bits, as the service may send it.
        service.setReply(
            "/design/prj/api/skp/list/" + QByteArray::number(kitchen),
            TestService::Reply::json(R"([{"id":4,"skp_pic":"k/4.jpg","skp_file":"k/4.skp",)"
                                     R"("md5":"abc","is_default":1,"skp_file_size":5000000000}])"));
        QVERIFY(OnWorker([&] { return Driver()->ApiGetProject(house); }));
        Driver()->UpdateProjectRecord(house, &record);
        // Project, component and file are nested records of one type, each held by id in its
        // parent's GetComponents(). Id 4 comes from the reply set above, not from the file added
        // earlier.
        const UserProjectRecord file = record.GetComponents().value(kitchen).GetComponents().value(4);
        QCOMPARE(file.GetName(), QStringLiteral("k/4.jpg"));
        // "skp_file_size" is kept under the name "size". Its value is above 4294967296, so cutting
        // it to 32 bits would give 705032704 instead of 5000000000.
        QCOMPARE(file.GetItemList(), (QMap<QString, QString>{{"skp_pic", "k/4.jpg"},
                                                             {"skp_file", "k/4.skp"},
                                                             {"md5", "abc"},
                                                             {"size", "5000000000"},
                                                             {"is_default", "1"}}));
        QCOMPARE(service.requestsTo("/design/prj/api/list").first().query, QByteArray("format=json"));

        // An empty list leaves no project; a project whose component list fails is kept without components.
        service.setReply("/design/prj/api/list", TestService::Reply::json("[]"));
        QVERIFY(OnWorker([&] { return Driver()->ApiGetProjectList(); }));
        // The map still holds the shed from the earlier call, so an empty result shows both that
        // the kept projects are gone and that the call empties the map it is given.
        Driver()->GetProjectsByStatus(finished, 1);
        QVERIFY(finished.isEmpty());
        service.setReply("/design/prj/api/component/list/" + QByteArray::number(house),
                         TestService::Reply::json("oops", 500));
        QVERIFY(OnWorker([&] { return Driver()->ApiGetProject(house); }));
        Driver()->UpdateProjectRecord(house, &record);
        QCOMPARE(record.GetId(), house);
        QVERIFY(record.GetComponents().isEmpty());
        QCOMPARE(record.GetMainComponentName(), QString());
        // An unknown id resets the record, which still holds the house, to id 0 and empty JSON
        // instead of leaving it as it was.
        Driver()->UpdateProjectRecord(99999, &record);
        QCOMPARE(record.GetId(), 0);
        QVERIFY(record.GetJson().empty());
        service.clearRoutes();
        team.install(service);
    }

    // While a list fetch waits for the service, the kept records answer at once, on the GUI thread (a click
    // handled during the wait) as on a worker thread.
    void recordsAnswerDuringFetch() {
        const int id = team.addProject(QStringLiteral("Slow"));
        team.addComponent(id, QStringLiteral("Main"), 1);
        // Fetching the project first gives the driver a kept record named "Slow" that can be read
        // while the next fetch is waiting.
        QVERIFY(OnWorker([&] { return Driver()->ApiGetProject(id); }));
        // The component list of this project keeps the list fetch waiting.
        auto arrived = std::make_shared<std::atomic<bool>>(false);
        service.setHandler("/design/prj/api/component/list/" + QByteArray::number(id),
                           [arrived](const TestService::Request&) {
                               *arrived = true;
                               TestService::Reply slow = TestService::Reply::json("[]");
                               // Three seconds leave ample room for both observers, which look
                               // every 10 ms and every 5 ms, to read the records before the fetch
                               // ends.
                               slow.delayMs = 3000;
                               return slow;
                           });

        std::atomic<bool> fetching{true};
        QString seenOnGui;
        QTimer poll;
        // Runs in the event loop of the thread that waits in OnWorker, so it stands for a click
        // during the wait. It does nothing until the slow request has arrived, and stops looking
        // once it has seen a name.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (!*arrived || !seenOnGui.isEmpty())
                return;
            UserProjectRecord record;
            Driver()->UpdateProjectRecord(id, &record);
            QMap<int, std::string> running;
            // The result is not compared; what counts is that the call returns while the fetch is
            // still running.
            Driver()->GetProjectsByStatus(running, 0);
            seenOnGui = fetching ? record.GetName() : QStringLiteral("after the fetch");
        });
        poll.start(10);
        std::atomic<bool> workerBeforeEnd{false};
        QThread* worker = QThread::create([&] {
            // The limit ends the loop if the request never arrives, so the thread can still be
            // joined.
            QDeadlineTimer limit(20000);
            while (!*arrived && !limit.hasExpired())
                QThread::msleep(5);
            UserProjectRecord record;
            Driver()->UpdateProjectRecord(id, &record);
            QMap<int, std::string> running;
            Driver()->GetProjectsByStatus(running, 0);
            workerBeforeEnd = fetching && record.GetName() == QLatin1String("Slow");
        });
        worker->start();
        QVERIFY(OnWorker([&] { return Driver()->ApiGetProjectList(); }));
        fetching = false;
        // The thread uses this function's locals by reference, so it must have ended before they
        // are read or destroyed.
        QVERIFY(worker->wait(20000));
        delete worker;
        QCOMPARE(seenOnGui, QStringLiteral("Slow"));
        QVERIFY(workerBeforeEnd);
        service.clearRoutes();
        team.install(service);
    }

    // Two list fetches overlap: the one started last stands, even when the earlier one ends after it.
    void overlappingListsKeepTheNewest() {
        auto calls = std::make_shared<std::atomic<int>>(0);
        service.setHandler("/design/prj/api/list", [calls](const TestService::Request&) {
            // The atomic counter tells the fetches apart: the first request gets project 501 after
            // 1.5 seconds, the later one gets 502 at once, so the older answer comes in last.
            if (++*calls == 1) {
                TestService::Reply old = TestService::Reply::json(R"([{"id":501,"title":"Old","prj_status":0}])");
                old.delayMs = 1500;
                return old;
            }
            return TestService::Reply::json(R"([{"id":502,"title":"New","prj_status":0}])");
        });
        service.setPrefixHandler("/design/prj/api/component/",
                                 [](const TestService::Request&) { return TestService::Reply::json("[]"); });
        std::atomic<bool> firstOk{false};
        QThread* first =
            QThread::create([&] { firstOk = OnWorker([&] { return Driver()->ApiGetProjectList(); }); });
        first->start();
        // The second fetch may start only when the first request has reached the service;
        // otherwise the two could swap places and 502 would go to the wrong one.
        QTRY_COMPARE_WITH_TIMEOUT(calls->load(), 1, 20000);
        QVERIFY(OnWorker([&] { return Driver()->ApiGetProjectList(); }));
        QVERIFY(first->wait(20000));
        delete first;
        // The overtaken fetch still reports success, although its project 501 is not kept.
        QVERIFY(firstOk);
        QMap<int, std::string> running;
        Driver()->GetProjectsByStatus(running, 0);
        QCOMPARE(running.keys(), QList<int>{502});
        service.clearRoutes();
        team.install(service);
    }

    void usersAndBusiness() {
        team.setSubUsers({{12, QStringLiteral("王工")}, {15, QStringLiteral("Li")}});
        // The stale entry must disappear: the call replaces the contents of the map instead of
        // adding to them.
        QMap<int, QString> users{{1, "stale"}};
        QVERIFY(OnWorker([&] { return Driver()->ApiGetSubUsers(users); }));
        QCOMPARE(users, (QMap<int, QString>{{12, QStringLiteral("王工")}, {15, QStringLiteral("Li")}}));

        team.setBizStatus(1);
        int status = 0;
        QVERIFY(OnWorker([&] { return Driver()->ApiIsBizUser(&status); }));
        QCOMPARE(status, 1);
        // The path keeps the base's "/" and its own.
        const TestService::Request asked = service.requestsTo("/design//user/isBizUser/").last();
        QCOMPARE(asked.query, QByteArray("format=json"));
        QCOMPARE(asked.header("authorization"), "Token  " + Token());
    }

    // The calls that tell the user of their failure do so once, with their log line.
    void failureReports_data() {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QString>("tip");
        QTest::newRow("create project")
            << Call([](auto* d) { return OnWorker([&] { return d->ApiCreateProject("x", "y", nullptr); }); })
            << QByteArray("/design/prj/api/") << QStringLiteral("操作失败:ApiCreateProject.");
        QTest::newRow("default file") << Call([](auto* d) {
            return OnWorker([&] { return d->ApiModifySkp(6, {{"is_default", "1"}}); });
        }) << QByteArray("/design/prj/api/skp/6")
                                      << QStringLiteral("操作失败:ApiModifySkp");
        QTest::newRow("delete file") << Call([](auto* d) {
            return OnWorker([&] { return d->ApiDeleteSkp(6); });
        }) << QByteArray("/design/prj/api/skp/6")
                                     << QStringLiteral("操作失败:ApiDeleteSkp");
        // An empty tip marks a call that fails without telling the user; its failure is expected
        // in the log alone.
        QTest::newRow("create component") << Call([](auto* d) {
            return OnWorker([&] { return d->ApiCreateComponent(1, 0, "c", nullptr); });
        }) << QByteArray("/design/prj/api/component/")
                                          << QString();
    }
    void failureReports() {
        QFETCH(Call, call);
        QFETCH(QByteArray, path);
        QFETCH(QString, tip);
        service.setReply(path, TestService::Reply::json("{\"detail\":\"refused\"}", 400));
        // Taken before the call, so that the log text read afterwards starts where this row
        // starts.
        const qint64 logStart = LogSize();
        QVERIFY(!call(Driver()));
        // Whole lists are compared, so a tip shown twice fails as well as a missing one.
        QCOMPARE(TaskTips(notifier), tip.isEmpty() ? QStringList() : QStringList{tip});
        const QString log = LogFrom(logStart);
        QVERIFY2(log.contains(QLatin1String("[Warn]")), qPrintable(log));
        if (!tip.isEmpty())
            QVERIFY2(log.contains(tip), qPrintable(log));
        else
            QVERIFY2(log.contains(
                         QLatin1String("@ApiCreateComponent,request=is_main=0&title=c&prj=1&user=1001,ret=")),
                     qPrintable(log));
        service.clearRoutes();
        team.install(service);
    }

    // The my_tasks rows of the signed-in user, titles with quotes kept as they are.
    void taskRows() {
        const QString title = QStringLiteral("O'Brien & \"Sons\"");
        QVERIFY(Driver()->SaveUploadingProject(0, title, QStringLiteral("/p/House.skp")));
        // The same title is saved again, now with pid 31 in place of 0, and the row read back must
        // carry the later pid.
        QVERIFY(Driver()->SaveUploadingProject(31, title, QStringLiteral("/p/House.skp")));
        RawStoreDb db(QStringLiteral("taskRows"));
        QCOMPARE(db.Row("select pid,title,local_path,is_fail,type,uid from my_tasks where type=0"),
                 (QStringList{"31", title, "/p/House.skp", "0", "0", "1001"}));
        // Status change and cancel find the row by title, so the quotes in it must survive in the
        // lookup as well as in the stored value.
        QVERIFY(Driver()->UpdateUploadingProjectStatus(title, 1));
        QCOMPARE(db.Row("select is_fail from my_tasks where type=0"), QStringList{"1"});
        QVERIFY(Driver()->CancelUploadingProject(title));
        QVERIFY(db.Row("select * from my_tasks where type=0").isEmpty());

        // Starts with a text so the next check can show that a project without a download succeeds
        // and sets the path to empty, rather than leaving it untouched.
        QString path = QStringLiteral("unchanged");
        QVERIFY(Driver()->GetProjectDownloadLocalPath(31, &path));
        QCOMPARE(path, QString());
        QVERIFY(Driver()->SaveDownloadedProject(31, title, QStringLiteral("/w/a/")));
        QVERIFY(Driver()->SaveDownloadedProject(31, title, QStringLiteral("/w/b/")));
        QVERIFY(Driver()->GetProjectDownloadLocalPath(31, &path));
        QCOMPARE(path, QStringLiteral("/w/b/"));
        // Column is compared with a one-entry list: the second download replaced the folder
        // "/w/a/" and did not add a row beside it.
        QCOMPARE(db.Column("select local_path from my_tasks where type=1 and pid=31"), QStringList{"/w/b/"});
    }
};

// The include after this line is needed because the Q_OBJECT class is defined in a .cpp file, so
// its generated code has to be compiled here, where the class is visible.
QTEST_MAIN(TestProjectCalls)
#include "tst_project_calls.moc"
