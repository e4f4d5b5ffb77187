// Projects the SketchUp plug-in announces in the notice file "t", watched by a real QFileSystemWatcher, and
// created on the test service through the request dispatcher.
#include "OnWorker.h"
#include "ProjectsTestSupport.h"

#include "AllDataDriverManager.h"
#include "DispatcherTestSupport.h"
#include "Login2_DataDriver.h"
#include "Login_DataDriver.h"
#include "MessageCapture.h"
#include "TransferHistory_DataDriver.h"

#include <QDir>
#include <QEventLoop>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

constexpr int kNoticeCode = 900;
const QString kStart = QStringLiteral("开始上传新项目...");
const QString kNotBusinessUser = QStringLiteral("上传新项目失败,因为不是企业用户。");
const QString kStopped = QStringLiteral("上传新项目已停止,因为账号已退出登录。");

// The second account: a member signed in with a design token of its own.
constexpr int kMemberId = 1002;
const QByteArray kMemberToken = "member-design-token";

QByteArray AuthOf(const QByteArray& token) {
    return QByteArrayLiteral("Token  ") + token;
}

} // namespace

class TestProjectPlugin : public ProjectServiceTest {
    Q_OBJECT
private:
    QString Notice() const { return Driver()->NoticePath(); }

    // Replaces the notice in place, as a plain write does.
    bool WriteNotice(const QByteArray& text) { return WriteFile(Notice(), text); }

    // Replaces the notice by renaming a new file over it, as some writers do.
    bool RenameNotice(const QByteArray& text) {
        const QString fresh = Notice() + QStringLiteral(".new");
        return WriteFile(fresh, text) && std::rename(QFile::encodeName(fresh).constData(),
                                                     QFile::encodeName(Notice()).constData()) == 0;
    }

    // The plug-in's project folder D/B.skp, D/B.jpeg, D/B/B.txt and the component files; returns D/B.skp.
    QString MakeProject(const QString& folder, const QString& base, const QByteArray& text,
                        const QMap<QString, QByteArray>& componentFiles) {
        const QString d = WorkPath(folder);
        WriteFile(d + "/" + base + ".skp", "MAIN-" + base.toUtf8());
        WriteFile(d + "/" + base + ".jpeg", "JPEG-" + base.toUtf8());
        WriteFile(d + "/" + base + "/" + base + ".txt", text);
        for (auto it = componentFiles.constBegin(); it != componentFiles.constEnd(); ++it)
            WriteFile(d + "/" + base + "/" + it.key(), it.value());
        return d + "/" + base + ".skp";
    }

    int BizRequests() const { return service.requestsTo("/design//user/isBizUser/").size(); }

    // The sign-out, as the page manager's: the account's session ends.
    static void SignOut() { Login_DataDriver::Instance()->Reset(); }
    // Both sign-in stages, as the member (user 1002, its own design token) or as the fixtures' demo account
    // (user 1001); false when a stage fails or another user is signed in.
    bool SignInAs(bool member) {
        if (member) {
            service.setReply("/login/", TestService::Reply::json(R"({"success":true,"data":{"id":1002,)"
                                                                 R"("avatar":"","name":"member"}})"));
            service.setReply("/design/clogin/",
                             TestService::Reply::json(R"({"status":1,"token":")" + kMemberToken +
                                                      R"(","nickname":"member","is_teamwork":true})"));
        } else {
            service.clearRoute("/login/");
            service.clearRoute("/design/clogin/");
        }
        Login2_DataDriver* account = Login2_DataDriver::Instance();
        return OnWorker([account, member] {
                   return account->DoLogin(QString::fromLatin1(member ? "member" : "demo"), QStringLiteral("pw")) &&
                          Login_DataDriver::Instance()->DoLogin(account->GetNickName(), QStringLiteral("pw"));
               }) &&
               account->GetUserId() == (member ? kMemberId : kUserId);
    }

    // Leaves the queue, the notice and the recordings as a new test wants them.
    void Settle() {
        DispatcherTest::Drain();
        WriteNotice(QByteArray());
        team.setBizStatus(1);
        team.forgetForms();
        ForgetRecordings();
        MessageCapture::Clear();
    }

private slots:
    void initTestCase() {
        // What the driver prints while it reads the notice file shows that it has read a given content.
        MessageCapture::Install();
        QVERIFY(StartSignedIn());
        // Constructing the driver creates the notice file and starts watching it.
        QVERIFY(QFileInfo::exists(Notice()));
        QCOMPARE(Notice(), g_UserDataPath + QStringLiteral("t"));
    }
    void cleanupTestCase() {
        StopRecording();
        MessageCapture::Uninstall();
    }
    void init() { Settle(); }
    // A test that signs another account in, or nobody, leaves the demo account signed in again with the
    // routes of the service as they were, however it ended.
    void cleanup() {
        service.releaseHeld();
        if (AccountSession::Current().userId != kUserId) {
            service.clearRoutes();
            team.install(service);
            SignOut();
            QVERIFY(SignInAs(false));
        }
    }

    // Only the last line counts; the code is posted at the front with it, and the file is emptied. The
    // change that emptying makes is read and ends there: no second tip, no second question to the service.
    void lastLineIsPosted_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("posted");
        QTest::newRow("two lines") << QByteArray("/a/First.skp\n/b/Second.skp\n")
                                   << QStringLiteral("/b/Second.skp");
        QTest::newRow("carriage returns")
            << QByteArray("/a/One.skp\r\nD:\\w\\Two.skp") << QStringLiteral("D:\\w\\Two.skp");
        QTest::newRow("Chinese path")
            << QStringLiteral("/项目/住宅.skp\n").toUtf8() << QStringLiteral("/项目/住宅.skp");
    }
    void lastLineIsPosted() {
        QFETCH(QByteArray, text);
        QFETCH(QString, posted);
        AllDataDriverManager::Instance()->slot_data_refresh_request_from_ui(101, false);
        const qint64 logStart = LogSize();
        QVERIFY(WriteNotice(text));
        QTRY_VERIFY(DispatcherTest::Dispatcher()->PendingCodes().contains(kNoticeCode));
        QCOMPARE(DispatcherTest::Dispatcher()->PendingCodes().first(), kNoticeCode);
        QCOMPARE(DispatcherTest::Arg(kNoticeCode, "main_skp_path"), posted);
        QTRY_COMPARE(QFileInfo(Notice()).size(), qint64(0));
        // The emptied file is read once more and stops there.
        const QString read = QStringLiteral("_recent_txt=");
        auto readAgain = [&] {
            const QString log = LogFrom(logStart);
            const qsizetype ours = log.indexOf(read + posted);
            return ours >= 0 && log.indexOf(read, ours + read.size()) >= 0;
        };
        QTRY_VERIFY(readAgain());
        QCOMPARE(TaskTips(notifier), QStringList{QStringLiteral("开始上传新项目...")});
        QCOMPARE(BizRequests(), 1);
    }

    // Nothing is started for an empty last line and the file keeps its text. A business check that refuses
    // or fails drops the notice for its account, with the tip and a record: the next account's sign-in must
    // not find it.
    void nothingPosted_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("bizStatus");
        QTest::addColumn<QStringList>("tips");
        QTest::addColumn<int>("bizRequests");
        QTest::newRow("empty last line") << QByteArray("/a/One.skp\n\n") << 1 << QStringList() << 0;
        QTest::newRow("not a business user")
            << QByteArray("/a/One.skp\n") << 0 << QStringList{kStart, kNotBusinessUser} << 1;
        QTest::newRow("business check fails")
            << QByteArray("/a/One.skp\n") << -1 << QStringList{kStart, kNotBusinessUser} << 1;
    }
    void nothingPosted() {
        QFETCH(QByteArray, text);
        QFETCH(int, bizStatus);
        QFETCH(QStringList, tips);
        QFETCH(int, bizRequests);
        if (bizStatus < 0)
            service.setReply("/design//user/isBizUser/", TestService::Reply::json("busy", 503));
        else
            team.setBizStatus(bizStatus);
        const qint64 logStart = LogSize();
        QVERIFY(WriteNotice(text));
        QTRY_VERIFY(MessageCapture::Saw(QStringLiteral("/a/One.skp")) &&
                    TaskTips(notifier).size() == tips.size());
        QCOMPARE(TaskTips(notifier), tips);
        QCOMPARE(BizRequests(), bizRequests);
        const bool refused = bizRequests > 0;
        QCOMPARE(ReadAll(Notice()), refused ? QByteArray() : text);
        if (refused)
            QVERIFY2(LogFrom(logStart).contains(kNotBusinessUser + QStringLiteral("/a/One.skp")),
                     qPrintable(LogFrom(logStart)));
        QVERIFY(DispatcherTest::Dispatcher()->PendingCodes().isEmpty());
        service.clearRoutes();
        team.install(service);
    }

    // The argument only guards: a text shorter than 3 characters reads nothing.
    void shortArgumentDoesNothing() {
        // Written while nobody is signed in, the notice stays in the file.
        SignOut();
        QVERIFY(WriteNotice("/a/One.skp\n"));
        QTRY_VERIFY(MessageCapture::Saw(QStringLiteral("/a/One.skp")));
        QVERIFY(SignInAs(false));
        ForgetRecordings();
        MessageCapture::Clear();
        Driver()->slot_noticefileChanged(QStringLiteral("ab"));
        QVERIFY(!MessageCapture::Saw(QStringLiteral("/a/One.skp")));
        QVERIFY(TaskTips(notifier).isEmpty());
        QCOMPARE(BizRequests(), 0);
        QCOMPARE(ReadAll(Notice()), QByteArray("/a/One.skp\n"));
    }

    // A notice written while nobody is signed in asks nothing and stays in the file; the next sign-in hands
    // it over as its account's, when the file holds more than 10 bytes.
    void loginCheck_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("posted");
        QTest::newRow("10 bytes") << QByteArray("/p/Ab.skp\n") << false;
        QTest::newRow("11 bytes") << QByteArray("/p/Abc.skp\n") << true;
    }
    void loginCheck() {
        QFETCH(QByteArray, text);
        QFETCH(bool, posted);
        SignOut();
        QVERIFY(WriteNotice(text));
        QTRY_VERIFY(MessageCapture::Saw(QString::fromUtf8(text.trimmed())));
        QVERIFY(SignInAs(false));
        QCOMPARE(ReadAll(Notice()), text);
        QCOMPARE(BizRequests(), 0);
        QVERIFY(TaskTips(notifier).isEmpty());

        Driver()->InitCheckRun();
        if (posted) {
            QTRY_VERIFY(DispatcherTest::Dispatcher()->PendingCodes().contains(kNoticeCode));
            QTRY_VERIFY(ReadAll(Notice()).isEmpty());
        }
        QCOMPARE(DispatcherTest::Dispatcher()->PendingCodes().contains(kNoticeCode), posted);
        QCOMPARE(BizRequests(), posted ? 1 : 0);
        QCOMPARE(ReadAll(Notice()).isEmpty(), posted);
        if (posted)
            QCOMPARE(service.requestsTo("/design//user/isBizUser/").first().header("authorization"), AuthOf(Token()));
    }

    // A notice is the account's signed in when it is read: handed over, refused or stopped for that account,
    // never handed to the next one; one read while nobody is signed in waits for the next sign-in and is that
    // account's. Each row: the demo account's notices (or one written while nobody is signed in), the
    // sign-out, the member's sign-in and its look at the file, then a notice of the member's own. The
    // service refuses demo as no business user and accepts the member. From the sign-out on every check
    // carries the member's token, the member is told only of its own notices, and what became of demo's
    // is in the log.
    void noticesStayWithTheirAccount_data() {
        QTest::addColumn<QString>("when");
        QTest::addColumn<QStringList>("demoTips");
        QTest::addColumn<QStringList>("memberTips");
        QTest::addColumn<int>("memberChecks");
        QTest::addColumn<QStringList>("records");
        QTest::newRow("refused for its account")
            << "refused" << QStringList{kStart, kNotBusinessUser} << QStringList{kStart} << 1
            << QStringList{kNotBusinessUser + "/a/DemoB.skp"};
        QTest::newRow("check waiting at the sign-out")
            << "waiting" << QStringList{kStart} << QStringList{kStart} << 1
            << QStringList{kStopped + "/a/DemoB.skp"};
        QTest::newRow("turn after the sign-out")
            << "queued" << QStringList{kStart, kStart} << QStringList{kStart} << 1
            << QStringList{kStopped + "/a/DemoB.skp", kStopped + "/a/DemoC.skp"};
        QTest::newRow("written while nobody is signed in")
            << "nobody" << QStringList() << QStringList{kStart, kStart} << 2
            << QStringList{QStringLiteral("nobody signed in, kept for the next sign-in")};
    }
    void noticesStayWithTheirAccount() {
        QFETCH(QString, when);
        QFETCH(QStringList, demoTips);
        QFETCH(QStringList, memberTips);
        QFETCH(int, memberChecks);
        QFETCH(QStringList, records);
        const QByteArray check = "/design//user/isBizUser/";
        service.setHandler(check, [](const TestService::Request& r) {
            return TestService::Reply::json(r.header("authorization") == AuthOf(kMemberToken) ? R"({"status":1})"
                                                                                              : R"({"status":0})");
        });
        const qint64 logStart = LogSize();
        const bool held = when == QLatin1String("waiting") || when == QLatin1String("queued") ||
                          when == QLatin1String("nobody");
        if (held)
            service.holdReplies(check);

        if (when == QLatin1String("nobody")) {
            SignOut();
            QVERIFY(WriteNotice("/n/Nobody.skp\n"));
            QTRY_VERIFY(MessageCapture::Saw(QStringLiteral("/n/Nobody.skp")));
        } else {
            QVERIFY(WriteNotice("/a/DemoB.skp\n"));
            if (when == QLatin1String("queued")) {
                QTRY_COMPARE(service.heldCount(), 1);
                QVERIFY(WriteNotice("/a/DemoC.skp\n"));
            }
            QTRY_COMPARE(TaskTips(notifier), demoTips);
            if (held)
                QTRY_COMPARE(service.heldCount(), 1);
            SignOut();
        }
        ForgetRecordings();

        QVERIFY(SignInAs(true));
        service.releaseHeld();
        Driver()->InitCheckRun();
        if (when == QLatin1String("nobody"))
            QTRY_COMPARE(DispatcherTest::Arg(kNoticeCode, "main_skp_path"), QStringLiteral("/n/Nobody.skp"));
        QVERIFY(WriteNotice("/m/MemberOwn.skp\n"));
        QTRY_COMPARE(DispatcherTest::Arg(kNoticeCode, "main_skp_path"), QStringLiteral("/m/MemberOwn.skp"));

        const QList<TestService::Request> checks = service.requestsTo(check);
        QCOMPARE(checks.size(), memberChecks);
        for (const TestService::Request& r : checks)
            QCOMPARE(r.header("authorization"), AuthOf(kMemberToken));
        QCOMPARE(TaskTips(notifier), memberTips);
        QTRY_VERIFY(ReadAll(Notice()).isEmpty());
        const QString log = LogFrom(logStart);
        for (const QString& record : records)
            QVERIFY2(log.contains(record), qPrintable(record));
    }

    // The business check holds no wait of the window: with its reply held, a local loop told to end 100 ms
    // after the check reached the service ends while the check still waits, before anything is posted or
    // refused. Released, the line is posted and the notice emptied.
    void heldBusinessCheckHoldsNoWaitOfTheWindow() {
        service.holdReplies("/design//user/isBizUser/");
        QVERIFY(WriteNotice("/h/Held.skp\n"));
        QEventLoop window;
        QTimer held;
        connect(&held, &QTimer::timeout, &window, [&] {
            // A check that was never held ends the wait too, and fails below.
            if (service.heldCount() == 0 && TaskTips(notifier).size() < 2 &&
                !DispatcherTest::Dispatcher()->PendingCodes().contains(kNoticeCode))
                return;
            held.stop();
            QTimer::singleShot(100, &window, &QEventLoop::quit);
        });
        held.start(10);
        window.exec();
        const bool checkStillWaits = service.heldCount() == 1 &&
                                     TaskTips(notifier) == QStringList{QStringLiteral("开始上传新项目...")} &&
                                     !DispatcherTest::Dispatcher()->PendingCodes().contains(kNoticeCode);

        service.releaseHeld();
        QTRY_VERIFY(DispatcherTest::Dispatcher()->PendingCodes().contains(kNoticeCode));
        QVERIFY2(checkStillWaits, "the local loop ended only after the check had come back");
        QCOMPARE(DispatcherTest::Arg(kNoticeCode, "main_skp_path"), QStringLiteral("/h/Held.skp"));
        QTRY_COMPARE(QFileInfo(Notice()).size(), qint64(0));
        QCOMPARE(BizRequests(), 1);
    }

    // A writer that renames a new file over the notice ends the watch on the old one; the path is watched
    // again, so the next notice is seen as well.
    void renamedNoticeTriggers() {
        for (const QString& path : {QStringLiteral("/r/First.skp"), QStringLiteral("/r/Second.skp")}) {
            QVERIFY(RenameNotice(path.toUtf8() + "\n"));
            QTRY_COMPARE(DispatcherTest::Arg(kNoticeCode, "main_skp_path"), path);
            QTRY_COMPARE(QFileInfo(Notice()).size(), qint64(0));
            DispatcherTest::Drain();
        }
    }

    // The whole road: a notice names House.skp in a folder whose name holds ".skp"; the project text has a
    // quote and "&"; the component folder holds Kitchen.SKP with its picture, a text file, a sub-folder and
    // a link. On the dispatcher's turn the project, one component per model and one multipart form per model
    // reach the service; the upload row is gone and the download row holds the model folder.
    void noticeBecomesProject() {
        const QString title = QStringLiteral("Tom's & Jerry's house");
        const QString main = MakeProject(QStringLiteral("site.skp.d"), QStringLiteral("House"),
                                         title.toUtf8() + "\nA brief\nignored\n",
                                         {{"Kitchen.SKP", "KITCHEN-MODEL"},
                                          {"Kitchen.jpeg", "KITCHEN-JPEG"},
                                          {"notes.txt", "n"},
                                          {"sub/Attic.skp", "ATTIC"}});
        const QString folder = QFileInfo(main).absolutePath();
        QVERIFY(QFile::link(folder + "/House/Kitchen.SKP", folder + "/House/Link.skp"));
        QString windowsStyle = main;
        windowsStyle.replace(QLatin1Char('/'), QLatin1Char('\\'));
        QVERIFY(WriteNotice(windowsStyle.toUtf8() + "\n"));
        QTRY_VERIFY(DispatcherTest::Dispatcher()->PendingCodes().contains(kNoticeCode));

        QSignalSpy answered(DispatcherTest::Dispatcher(),
                            &AllDataDriverManager::signal_data_refreshed_answer_to_ui);
        QVERIFY(DispatcherTest::Turn());
        QCOMPARE(answered.count(), 1);
        QCOMPARE(answered.first().first().toInt(), kNoticeCode);

        const QList<TeamProjectService::Project> projects = team.projects().values();
        const auto project =
            std::find_if(projects.begin(), projects.end(), [&](const auto& p) { return p.title == title; });
        QVERIFY(project != projects.end());
        QCOMPARE(project->brief, QStringLiteral("A brief"));
        QMap<QString, TeamProjectService::Component> components;
        for (const auto& c : team.components())
            if (c.project == project->id)
                components.insert(c.title, c);
        QCOMPARE(components.keys(), (QStringList{"House", "Kitchen"}));
        QCOMPARE(components["House"].isMain, 1);
        QCOMPARE(components["Kitchen"].isMain, 0);
        QCOMPARE(components["Kitchen"].user, kUserId);

        const QList<MultipartForm> forms = team.skpForms();
        QCOMPARE(forms.size(), 2);
        QMap<int, MultipartForm> byComponent;
        for (const MultipartForm& form : forms) {
            QVERIFY(form.isValid());
            QCOMPARE(form.names(),
                     (QStringList{"is_default", "md5", "prj_component", "skp_file", "skp_pic"}));
            QCOMPARE(form.text("is_default"), QStringLiteral("1"));
            QCOMPARE(form.text("md5"), TeamProjectService::md5Hex(form.data("skp_file")));
            byComponent.insert(form.text("prj_component").toInt(), form);
        }
        QCOMPARE(byComponent.value(components["House"].id).data("skp_file"), QByteArray("MAIN-House"));
        QCOMPARE(byComponent.value(components["House"].id).data("skp_pic"), QByteArray("JPEG-House"));
        QCOMPARE(byComponent.value(components["Kitchen"].id).data("skp_file"), QByteArray("KITCHEN-MODEL"));
        QCOMPARE(byComponent.value(components["Kitchen"].id).data("skp_pic"), QByteArray("KITCHEN-JPEG"));

        RawStoreDb db(QStringLiteral("fullRun"));
        QVERIFY(db.Row("select * from my_tasks where type=0").isEmpty());
        QCOMPARE(db.Row(QStringLiteral("select title,local_path from my_tasks where type=1 and pid=%1")
                            .arg(project->id)),
                 (QStringList{title, folder + "/"}));

        // One folder upload in the transfer history, ended once both parts have sent their bytes.
        const QString recordTitle = QStringLiteral("项目:") + title;
        auto recordEnded = [&] {
            QMap<int, TransferHistoryRecord> records;
            TransferHistory_DataDriver::Instance()->GetRecords(records);
            for (const TransferHistoryRecord& r : records)
                if (r.GetName() == recordTitle)
                    return r.GetFileType() == 1 && r.GetLocalPath() == main && r.GetResultType() == 2;
            return false;
        };
        QTRY_VERIFY(recordEnded());
        QCOMPARE(TaskTips(notifier), QStringList{QStringLiteral("开始上传新项目...")});
    }

    // A component the service refuses ends the creation: the upload row stays, marked failed, and no
    // download row is written; the project created so far stays on the service.
    void failingComponent() {
        const QString main = MakeProject(QStringLiteral("fail"), QStringLiteral("Barn"), "Barn\nbrief\n",
                                         {{"Stall.skp", "STALL"}, {"Stall.jpeg", "J"}});
        team.failComponentsAfter(1);
        QVERIFY(!OnWorker([&] { return Driver()->CreateMyProjectFromSkPlugin(main); }));
        team.failComponentsAfter(-1);
        QCOMPARE(TaskTips(notifier), QStringList{QStringLiteral("上传新项目失败:error 8")});
        RawStoreDb db(QStringLiteral("failing"));
        QCOMPARE(db.Row("select title,local_path,is_fail from my_tasks where type=0"),
                 (QStringList{"Barn", main, "1"}));
        int projectId = 0;
        for (const auto& p : team.projects())
            if (p.title == QLatin1String("Barn"))
                projectId = p.id;
        QVERIFY(projectId > 0);
        QCOMPARE(db.Row(QStringLiteral("select pid from my_tasks where type=0")),
                 QStringList{QString::number(projectId)});
        QVERIFY(db.Row(QStringLiteral("select * from my_tasks where type=1 and pid=%1").arg(projectId))
                    .isEmpty());
        QVERIFY(team.skpForms().isEmpty());
        db.Exec("delete from my_tasks where type=0");
    }

    // A folder the plug-in left incomplete fails before any request.
    void incompleteFolder_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("withText");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("log");
        QTest::newRow("one line") << QByteArray("Only a title\n") << true
                                  << QStringLiteral("上传新项目失败:error 6,无效的标题(或简介)")
                                  << QStringLiteral("CreateMyProjectFromSkPlugin:read file error -5");
        QTest::newRow("empty title") << QByteArray("\nbrief\n") << true
                                     << QStringLiteral("上传新项目失败:error 6,无效的标题(或简介)")
                                     << QStringLiteral("CreateMyProjectFromSkPlugin:read file error -5");
        QTest::newRow("no text file") << QByteArray() << false << QStringLiteral("上传新项目失败:error 2")
                                      << QStringLiteral("CreateMyProjectFromSkPlugin:open file error -0");
    }
    void incompleteFolder() {
        QFETCH(QByteArray, text);
        QFETCH(bool, withText);
        QFETCH(QString, tip);
        QFETCH(QString, log);
        const QString folder = QStringLiteral("incomplete/") + QTest::currentDataTag();
        const QString main = MakeProject(folder, QStringLiteral("Loft"), text, {{"Bed.skp", "B"}});
        if (!withText)
            QVERIFY(QFile::remove(WorkPath(folder) + "/Loft/Loft.txt"));
        const qint64 logStart = LogSize();
        QVERIFY(!OnWorker([&] { return Driver()->CreateMyProjectFromSkPlugin(main); }));
        QCOMPARE(TaskTips(notifier), QStringList{tip});
        QVERIFY2(LogFrom(logStart).contains(log), qPrintable(LogFrom(logStart)));
        QCOMPARE(service.requestCount(), 0);
    }

    // A component folder that holds only the project text gives the main component alone.
    void mainComponentAlone() {
        const QString main = MakeProject(QStringLiteral("alone"), QStringLiteral("Hut"), "Hut\nsmall\n", {});
        QVERIFY(OnWorker([&] { return Driver()->CreateMyProjectFromSkPlugin(main); }));
        QCOMPARE(team.skpForms().size(), 1);
        QCOMPARE(team.skpForms().first().data("skp_file"), QByteArray("MAIN-Hut"));
        QVERIFY(TaskTips(notifier).isEmpty());
    }
};

QTEST_MAIN(TestProjectPlugin)
#include "tst_project_plugin.moc"
