#include "AccountSession.h"
#include "AlbumServiceRole.h"
#include "Cache_DataDriver.h"
#include "DialogOverHeldCall.h"
#include "Kiv_UserCollections_DataDriver.h"
#include "LogTail.h"
#include "Login_DataDriver.h"
#include "RecordingFileChooser.h"
#include "RecordingLauncher.h"
#include "RecordingUiNotifier.h"
#include "SignedInServiceTest.h"
#include "TestFiles.h"
#include "WebPageScript.h"
#include "WebUI_BridgePage.h"
#include "WebUI_PageBridge.h"
#include "webui/WebUI_DataBridge.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebChannel>
#include <QWebEngineView>

#include <memory>

namespace {

const QUrl kTestPage(QStringLiteral("qrc:/webui/bridge_test.html"));

bool LoadAndWaitForChannel(QWebEnginePage* page, const QUrl& url) {
    QSignalSpy loaded(page, &QWebEnginePage::loadFinished);
    page->load(url);
    if (!loaded.wait(StateWaitMs()) || !loaded.first().first().toBool())
        return false;
    return WebPageScript::WaitFor(page, QStringLiteral("window.ready === true"));
}

// The page calls "ClientDataBrige" with the command text and hands back what the callback received.
QString CallFromPage(QWebEnginePage* page, const QString& command) {
    const QString argument =
        QString::fromUtf8(QJsonDocument(QJsonArray{command}).toJson(QJsonDocument::Compact));
    const int slot = WebPageScript::Run(page, QStringLiteral("window.call(%1[0])").arg(argument)).toInt();
    const QString answered = QStringLiteral("window.answers[%1] !== null").arg(slot);
    if (!WebPageScript::WaitFor(page, answered))
        return QStringLiteral("<no answer>");
    return WebPageScript::Run(page, QStringLiteral("window.answers[%1]").arg(slot)).toString();
}

QJsonObject ObjectOf(const QString& text) {
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

QJsonArray Albums(const QList<QPair<int, QString>>& albums) {
    QJsonArray array;
    for (const auto& album : albums)
        array.append(QJsonObject{{"id", album.first}, {"name", album.second}});
    return array;
}

// An object published to pages that keeps the length of every text that reaches it.
class RecordingObject : public QObject {
    Q_OBJECT
public:
    QList<int> lengths;

public slots:
    QString WebUIBridgeCall(QString text) {
        lengths << int(text.size());
        return QStringLiteral("seen");
    }
};

// A bare page with the bridge on its channel, acting for the session current at its making and calling the
// data bridge as the client's hooks do.
struct BridgedPage {
    const IF_WebPages::Hooks hooks{
        [](QObject* receiver, quint64 session, const QString& command, std::function<void(const QString&)> answered) {
            WebUI_DataBridge::Instance()->WebUIBridgeCall(receiver, session, command, std::move(answered));
        },
        [](const QUrl&) {}, [](const QString&) {}};
    QWebEnginePage page;
    QWebChannel channel;

    BridgedPage() {
        channel.registerObject(QStringLiteral("ClientDataBrige"),
                               new WebUI_PageBridge(&page, &hooks, AccountSession::Current().serial));
        page.setWebChannel(&channel);
    }
};

} // namespace

class TestWebBridge : public SignedInServiceTest {
    Q_OBJECT

    AlbumServiceRole m_albums{service};
    RecordingUiNotifier m_notifier;
    RecordingLauncher m_launcher;
    std::unique_ptr<WebView> m_view;
    WebUI_BridgePage* m_page = nullptr;

    int m_collection = 0;
    int m_sales = 0;
    int m_biz = 0;

    // After a test that ended the session: signed in again as at the start, with a bridge view of that
    // session (the one of the ended session shows nothing any more).
    void RenewSession() {
        Login_DataDriver::Instance()->Reset();
        QVERIFY(SignInAsBizUser(false));
        OpenBridgeView();
    }

    // The view as the module gives a page of the client, with the client's hooks, showing the test page.
    void OpenBridgeView() {
        m_view = std::make_unique<WebView>(nullptr, WebView::Pages::ClientOnly);
        m_page = qobject_cast<WebUI_BridgePage*>(WebPageScript::PageOf(m_view.get()));
        QVERIFY(m_page);
        m_view->resize(500, 400);
        m_view->show();
        QVERIFY(LoadAndWaitForChannel(m_page, kTestPage));
    }

    QList<TestService::Request> AlbumListRequests() const {
        QList<TestService::Request> lists;
        for (const TestService::Request& r : service.requests())
            if (r.path.contains("/album/api/list/"))
                lists << r;
        return lists;
    }

private slots:
    void initTestCase() {
        QVERIFY(EnterSignedIn());
        IF_UiNotifier::Register(&m_notifier);
        Launcher::Install(&m_launcher);
        m_albums.Install();
        m_albums.AddUser(kUserId, QString::fromLatin1(Token()));
        m_collection = m_albums.AddAlbum(kUserId, QStringLiteral("收藏集甲"), 1);
        m_sales = m_albums.AddAlbum(kUserId, QStringLiteral("销售集乙"), 2);
        m_biz = m_albums.AddAlbum(kUserId, QStringLiteral("企业集丙"), 3);
        m_albums.AddAlbum(2002, QStringLiteral("别人的收藏集"), 1);

        OpenBridgeView();
    }

    void cleanupTestCase() {
        m_view.reset();
        IF_UiNotifier::Register(nullptr);
        Launcher::Install(nullptr);
    }

    void init() {
        service.clearRequests();
        m_notifier.Clear();
        m_launcher.urls.clear();
        Cache_DataDriver::Instance()->SetGatherModelId(0);
    }

    void loginUserInfo() {
        const QJsonObject info =
            ObjectOf(CallFromPage(m_page, QStringLiteral("{\"cmd\":\"GetLoginUserInfo\"}")));
        QCOMPARE(info, (QJsonObject{{"userId", kUserId}, {"token", QString::fromLatin1(Token())}}));
    }

    void albumListsPerKind_data() {
        QTest::addColumn<bool>("bizUser");
        QTest::newRow("user") << false;
        QTest::newRow("enterprise user") << true;
    }
    void albumListsPerKind() {
        QFETCH(bool, bizUser);
        QVERIFY(SignInAsBizUser(bizUser));
        // The album pages' own argument stays what they set.
        Kiv_UserCollections_DataDriver::Instance()->SetMyAlbumListArg(QStringLiteral("types"),
                                                                      QStringLiteral("1"));
        service.clearRequests();

        const QString answer = CallFromPage(m_page, QStringLiteral("{\"cmd\":\"GetUserAlbumNameList\"}"));
        QJsonObject expected{{"collections", Albums({{m_collection, QStringLiteral("收藏集甲")}})},
                             {"sales", Albums({{m_sales, QStringLiteral("销售集乙")}})}};
        if (bizUser)
            expected.insert(QStringLiteral("bizs"), Albums({{m_biz, QStringLiteral("企业集丙")}}));
        QCOMPARE(ObjectOf(answer), expected);
        QVERIFY(answer.contains(QLatin1String("\n   "))); // the indented form

        // One list per kind, asked side by side (in any order).
        QStringList kinds;
        for (const TestService::Request& r : AlbumListRequests())
            kinds << r.queryItems().value(QStringLiteral("types"));
        kinds.sort();
        QCOMPARE(kinds, (bizUser ? QStringList{"1", "2", "3"} : QStringList{"1", "2"}));
        QCOMPARE(
            Kiv_UserCollections_DataDriver::Instance()->GetMyAlbumListArgs().value(QStringLiteral("types")),
            QStringLiteral("1"));
        QVERIFY(SignInAsBizUser(false));
    }

    // The page's answer comes when the service's does, and the window waits for neither: with the album
    // lists' replies held, a modal dialog that opens meanwhile and is accepted comes back from exec() while
    // they are still held and the page still has no answer; once they come, the page has the lists. The
    // kinds' lists are asked side by side, so both are held at once: a slow service costs the slowest list,
    // not their sum.
    void answerComesWithTheService() {
        service.holdReplies("/design//album/api/list/");
        int slot = -1;
        QVERIFY(DialogReturnsWhileHeld(
            [&] {
                slot = WebPageScript::Run(m_page, QStringLiteral("window.call('{\"cmd\":\"GetUserAlbumNameList\"}')"))
                           .toInt();
            },
            [&] { return service.heldCount() > 0; }));
        QVERIFY(slot >= 0);
        QTRY_COMPARE(service.heldCount(), 2);
        const QString answer = QStringLiteral("window.answers[%1]").arg(slot);
        QVERIFY(WebPageScript::Run(m_page, answer + QStringLiteral(" === null")).toBool());
        service.releaseHeld();
        QVERIFY(WebPageScript::WaitFor(m_page, answer + QStringLiteral(" !== null")));
        const QJsonObject lists = ObjectOf(WebPageScript::Run(m_page, answer).toString());
        QCOMPARE(lists.value(QStringLiteral("collections")).toArray(),
                 Albums({{m_collection, QStringLiteral("收藏集甲")}}));
        QCOMPARE(lists.value(QStringLiteral("sales")).toArray(), Albums({{m_sales, QStringLiteral("销售集乙")}}));
    }

    // The files chosen for an album go to the service's check on a worker: with the check's reply held, a
    // modal dialog comes back from exec() while the page has no answer yet; the answer follows the check.
    void uploadToAlbumAnswersAfterTheCheck() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("chair.skp"));
        QVERIFY(WriteFile(file, "no preview inside"));
        RecordingFileChooser chooser;
        chooser.answers = {file};
        IF_FileChooser* const before = IF_FileChooser::Registered();
        IF_FileChooser::Register(&chooser);
        service.holdReplies("/design/model/api/ucheck/");
        int slot = -1;
        const bool returned = DialogReturnsWhileHeld(
            [&] {
                slot = WebPageScript::Run(m_page,
                                          QStringLiteral("window.call('{\"cmd\":\"UserUploadModelToAlbum\","
                                                         "\"albumId\":%1,\"albumType\":1}')")
                                              .arg(m_collection))
                           .toInt();
            },
            [&] { return service.heldCount() > 0; });
        const QString answer = QStringLiteral("window.answers[%1]").arg(slot);
        const bool answeredWhileHeld =
            !WebPageScript::Run(m_page, answer + QStringLiteral(" === null")).toBool();
        service.releaseHeld();
        QVERIFY(WebPageScript::WaitFor(m_page, answer + QStringLiteral(" !== null")));
        IF_FileChooser::Register(before);
        QVERIFY(returned);
        QVERIFY2(!answeredWhileHeld, "the page had its answer before the check came back");
        QCOMPARE(WebPageScript::Run(m_page, answer).toString(), QString());
        QCOMPARE(chooser.calls.size(), 1);
        const QList<TestService::Request> checks =
            service.requestsTo("/design/model/api/ucheck/" + QByteArray::number(m_collection));
        QCOMPARE(checks.size(), 1);
        QCOMPARE(checks.first().formFields().value(QStringLiteral("md5s")),
                 QString::fromLatin1(
                     QCryptographicHash::hash("no preview inside", QCryptographicHash::Md5).toHex()));
    }

    // A kind whose list fails is no list (null), never those of the kind listed before it nor an empty list
    // that would read as "no albums".
    void failedKindListsNone() {
        service.setHandler("/design//album/api/list/" + QByteArray::number(kUserId),
                           [](const TestService::Request& r) {
                               return r.queryItems().value(QStringLiteral("types")) == QLatin1String("2")
                                          ? TestService::Reply::json("oops", 500)
                                          : TestService::Reply::json(
                                                "{\"count\":1,\"results\":[{\"id\":7,\"title\":\"甲\"}]}");
                           });
        const QJsonObject lists =
            ObjectOf(CallFromPage(m_page, QStringLiteral("{\"cmd\":\"GetUserAlbumNameList\"}")));
        service.clearRoutes();
        m_albums.Install();
        QCOMPARE(lists.value(QStringLiteral("collections")).toArray(), Albums({{7, QStringLiteral("甲")}}));
        QVERIFY(lists.contains(QStringLiteral("sales")));
        QVERIFY(lists.value(QStringLiteral("sales")).isNull());
    }

    void unreadableCommandsAnswerNothing_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("not JSON") << QStringLiteral("GetLoginUserInfo");
        QTest::newRow("no cmd") << QStringLiteral("{\"name\":\"x\"}");
        QTest::newRow("cmd not text") << QStringLiteral("{\"cmd\":5}");
        QTest::newRow("an array") << QStringLiteral("[{\"cmd\":\"GetUserAlbumNameList\"}]");
        QTest::newRow("unknown cmd") << QStringLiteral("{\"cmd\":\"DeleteEverything\"}");
        QTest::newRow("cut short") << QStringLiteral("{\"cmd\":\"GetUserAlbumNameList\"");
    }
    void unreadableCommandsAnswerNothing() {
        QFETCH(QString, command);
        QCOMPARE(CallFromPage(m_page, command), QString());
        QCOMPARE(service.requestCount(), 0);
        QCOMPARE(m_notifier.Calls(), QStringList());
    }

    // The page's text arrives as Unicode and leaves as UTF-8: no character is lost on the way.
    void newAlbumKeepsItsName() {
        const QString name = QStringLiteral("家具😀集");
        const QString command = QString::fromUtf8(
            QJsonDocument(QJsonObject{{"cmd", "UserCreateNewAlbum"}, {"name", name}, {"albumType", 2}})
                .toJson(QJsonDocument::Compact));
        const QString answer = CallFromPage(m_page, command);
        const int id = answer.toInt();
        QVERIFY2(id > 0, qPrintable(answer));
        QCOMPARE(answer, QString::number(id));
        const AlbumServiceRole::Album album = m_albums.AlbumOf(id);
        QCOMPARE(album.title, name);
        QCOMPARE(album.types, 2);
        QCOMPARE(album.user, kUserId);
    }

    void collectingNeedsAlbumAndModel_data() {
        QTest::addColumn<bool>("modelChosen");
        QTest::addColumn<int>("album"); // 1 own album, 0 none, -1 another user's album
        QTest::addColumn<QString>("tip");
        QTest::addColumn<bool>("added");
        QTest::newRow("no model chosen") << false << 1 << QStringLiteral("请先选择一个相册") << false;
        QTest::newRow("no album") << true << 0 << QStringLiteral("请先选择一个相册") << false;
        QTest::newRow("collected") << true << 1 << QStringLiteral("模型收藏成功") << true;
        QTest::newRow("refused") << true << -1 << QStringLiteral("模型收藏失败") << false;
    }
    void collectingNeedsAlbumAndModel() {
        QFETCH(bool, modelChosen);
        QFETCH(int, album);
        QFETCH(QString, tip);
        QFETCH(bool, added);
        const int model = m_albums.AddModel(2002, QStringLiteral("椅子"));
        const int albumId = album == 1    ? m_albums.AddAlbum(kUserId, QStringLiteral("目标"), 1)
                            : album == -1 ? m_albums.AddAlbum(2002, QStringLiteral("他的"), 1)
                                          : 0;
        if (modelChosen)
            Cache_DataDriver::Instance()->SetGatherModelId(model);
        const QString command =
            QStringLiteral("{\"cmd\":\"UserCollectModelToAlbum\",\"albumId\":%1}").arg(albumId);
        QCOMPARE(CallFromPage(m_page, command), QString());
        QCOMPARE(m_notifier.Calls(), QStringList{QStringLiteral("collection:") + tip});
        if (tip == QLatin1String("请先选择一个相册"))
            QCOMPARE(service.requestCount(), 0);
        QCOMPARE(m_albums.ContentsOf(albumId).size(), added ? 1 : 0);
    }

    // A client page acts for the account session its view was made in, not for whoever is signed in when it
    // calls: once that session has ended and another account's has begun, the page gets no user and no token,
    // and what it asks of the service is never sent.
    void pageActsForItsOwnSession() {
        BridgedPage bridged;
        QWebEnginePage& page = bridged.page;
        QVERIFY(LoadAndWaitForChannel(&page, kTestPage));
        const QString userInfo = QStringLiteral("{\"cmd\":\"GetLoginUserInfo\"}");
        QCOMPARE(ObjectOf(CallFromPage(&page, userInfo)),
                 (QJsonObject{{"userId", kUserId}, {"token", QString::fromLatin1(Token())}}));

        auto signInAgain = qScopeGuard([this] { RenewSession(); });
        Login_DataDriver::Instance()->Reset();
        QVERIFY(SignInWithToken("next-session-token"));
        service.clearRequests();
        QCOMPARE(CallFromPage(&page, userInfo), QString());
        QCOMPARE(CallFromPage(&page, QStringLiteral("{\"cmd\":\"UserCreateNewAlbum\",\"name\":\"x\",\"albumType\":1}")),
                 QString());
        QCOMPARE(CallFromPage(&page, QStringLiteral("{\"cmd\":\"GetUserAlbumNameList\"}")), QString());
        for (const TestService::Request& r : service.requests())
            QVERIFY2(!r.path.contains("/album/"), r.path.constData());
    }

    // The same page from anywhere else reaches nothing, even with the bridge on its channel.
    void pageElsewhereGetsNothing() {
        const QByteArray html =
            ReadAll(QStringLiteral(":/webui/bridge_test.html"))
                .replace("qrc:///qtwebchannel/qwebchannel.js", "/static/webui/qwebchannel.js");
        service.setReply("/static/webui/bridge_test.html",
                         TestService::Reply::raw(html, "text/html; charset=utf-8"));
        service.setReply("/static/webui/qwebchannel.js",
                         TestService::Reply::raw(ReadAll(QStringLiteral(":/qtwebchannel/qwebchannel.js")),
                                                 "application/javascript"));
        BridgedPage bridged;
        QWebEnginePage& page = bridged.page;
        QVERIFY(LoadAndWaitForChannel(
            &page, QUrl(service.baseUrl() + QStringLiteral("/static/webui/bridge_test.html"))));
        service.clearRequests();

        QCOMPARE(CallFromPage(&page, QStringLiteral("{\"cmd\":\"GetLoginUserInfo\"}")), QString());
        QCOMPARE(CallFromPage(&page, QStringLiteral(
                                         "{\"cmd\":\"UserCreateNewAlbum\",\"name\":\"x\",\"albumType\":1}")),
                 QString());
        // Nothing reached the service's roles (the browser may still ask for the site's icon).
        for (const TestService::Request& r : service.requests())
            QVERIFY2(r.path == "/favicon.ico", r.path.constData());
        service.clearRoutes();
        m_albums.Install();
    }

    // A page of an own origin reaches a published object through its bridge only: a text as long as the
    // limit gets there whole; a longer one is answered "" inside the page and never arrives, which a later
    // short call, answered after it, shows.
private:
    // Shows one of the client's own pages in the view with the recorder published to it; the page, or null
    // when it did not load.
    QWebEnginePage* ShowOwnPageWithRecorder(WebView& view, RecordingObject& recorder) {
        service.setReply("/static/own.html",
                         TestService::Reply::raw("<!DOCTYPE html><html><body>own</body></html>", "text/html"));
        view.SetOwnOrigins({QUrl(service.baseUrl())});
        view.PublishObject(QStringLiteral("Recorder"), &recorder);
        view.resize(400, 300);
        view.show();
        bool ok = false;
        const bool loaded = WebPageScript::LoadThrough(
            &view, [&] { view.Load(QUrl(service.baseUrl() + QStringLiteral("/static/own.html"))); }, &ok);
        return loaded && ok ? WebPageScript::PageOf(&view) : nullptr;
    }

private slots:
    void pageCallsUpToTheLimit_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("reaches");
        QTest::newRow("short") << 1 << true;
        QTest::newRow("at the limit") << IF_WebPages::kMaxPageCallLength << true;
        QTest::newRow("one over") << IF_WebPages::kMaxPageCallLength + 1 << false;
    }
    void pageCallsUpToTheLimit() {
        QFETCH(int, length);
        QFETCH(bool, reaches);
        WebView view(nullptr, WebView::Pages::Any);
        RecordingObject recorder;
        QWebEnginePage* page = ShowOwnPageWithRecorder(view, recorder);
        QVERIFY(page);
        WebPageScript::Run(page, QStringLiteral("window.answers = {};"
                                                "Recorder.WebUIBridgeCall('\"'.repeat(%1), function (a) {"
                                                "  window.answers.long = a; });"
                                                "Recorder.WebUIBridgeCall('after', function (a) {"
                                                "  window.answers.after = a; });")
                                     .arg(length));
        QVERIFY(WebPageScript::WaitFor(
            page, QStringLiteral("'long' in window.answers && 'after' in window.answers")));
        QCOMPARE(WebPageScript::Run(page, QStringLiteral("window.answers.long")).toString(),
                 reaches ? QStringLiteral("seen") : QString());
        QCOMPARE(WebPageScript::Run(page, QStringLiteral("window.answers.after")).toString(), QStringLiteral("seen"));
        const QList<int> after{int(qstrlen("after"))};
        QCOMPARE(recorder.lengths, reaches ? QList<int>{length} + after : after);
        // Nor can the page reach the channel under the object.
        QCOMPARE(WebPageScript::Run(page, QStringLiteral("typeof qt")).toString(), QStringLiteral("undefined"));
    }

    // What a page may send over time is bounded as well. Hundreds of short calls at once all get through;
    // a page that sends call after call near the length limit gets through what it may send at once and
    // what its rate adds while it sends, no more: the rest are answered "" inside the page at once and never
    // arrive, and the client logs one line for them. A short call a moment later gets through again.
    void pageCallsBeyondTheRateAreRefused() {
        const int length = IF_WebPages::kMaxPageCallLength / 2;
        const int calls = 16;
        const int shortCalls = 300;
        WebView view(nullptr, WebView::Pages::Any);
        RecordingObject recorder;
        QWebEnginePage* page = ShowOwnPageWithRecorder(view, recorder);
        QVERIFY(page);
        const qint64 logStart = LogSize();
        const QString refusal = QStringLiteral("characters a second; its calls beyond that are refused");

        WebPageScript::Run(page, QStringLiteral("window.short = [];"
                                                "for (var i = 0; i < %1; ++i)"
                                                "  Recorder.WebUIBridgeCall('RefreshBonusPoints', function (a) {"
                                                "    window.short.push(a); });")
                                     .arg(shortCalls));
        QVERIFY(WebPageScript::WaitFor(page, QStringLiteral("window.short.length === %1").arg(shortCalls)));
        QCOMPARE(WebPageScript::Run(page, QStringLiteral("window.short.filter(function (a) {"
                                                         "  return a === 'seen'; }).length"))
                     .toInt(),
                 shortCalls);
        QCOMPARE(recorder.lengths.size(), shortCalls);
        recorder.lengths.clear();

        WebPageScript::Run(page, QStringLiteral("window.long = []; var text = '\"'.repeat(%1);"
                                                "var start = performance.now();"
                                                "for (var i = 0; i < %2; ++i)"
                                                "  Recorder.WebUIBridgeCall(text, function (a) {"
                                                "    window.long.push(a); });"
                                                "window.sending = performance.now() - start;")
                                     .arg(length)
                                     .arg(calls));
        QVERIFY(WebPageScript::WaitFor(page, QStringLiteral("window.long.length === %1").arg(calls)));
        const int through =
            WebPageScript::Run(page, QStringLiteral("window.long.filter(function (a) { return a === 'seen'; }).length"))
                .toInt();
        const double seconds = WebPageScript::Run(page, QStringLiteral("window.sending")).toDouble() / 1000;
        qInfo("%d of %d calls of %d characters got through, sent in %.3f s", through, calls, length, seconds);
        QCOMPARE(recorder.lengths.size(), through);
        for (int arrived : std::as_const(recorder.lengths))
            QCOMPARE(arrived, length);
        // At once, after the short calls spent a little of it, the page may send three such calls.
        QVERIFY(through >= 3);
        QVERIFY(through < calls);
        const double sent = double(through) * (length + IF_WebPages::kPageCallCost);
        QVERIFY2(sent <= IF_WebPages::kMaxPageCallBurst + IF_WebPages::kMaxPageCallCharactersPerSecond * seconds + 1,
                 qPrintable(QString::number(sent)));
        QTRY_COMPARE(LogFrom(logStart).count(refusal), 1);

        WebPageScript::Run(page, QStringLiteral("window.later = null;"
                                                "Recorder.WebUIBridgeCall('after', function (a) { window.later = a; });"));
        QVERIFY(WebPageScript::WaitFor(page, QStringLiteral("window.later !== null")));
        QCOMPARE(WebPageScript::Run(page, QStringLiteral("window.later")).toString(), QStringLiteral("seen"));
        QCOMPARE(LogFrom(logStart).count(refusal), 1);
    }

    // The bound holds for the view, not for each page it shows: a page that sends a burst of long calls
    // and then loads itself again, or two pages of the view's origins that send their bursts and move to
    // each other, get through no more in all than one page would in the same time. The pages' calls come
    // back once the budget has filled again, and the client logs one line for the view.
    void pageCallBoundOutlivesThePage_data() {
        QTest::addColumn<QString>("next"); // where the first page goes after its burst
        QTest::newRow("reloads itself") << "burst-a.html";
        QTest::newRow("two pages move to each other") << "burst-b.html";
    }
    void pageCallBoundOutlivesThePage() {
        QFETCH(QString, next);
        // The pages shown in all, each after the one before sent its burst; the last one sends none.
        const int pages = 8;
        const int length = IF_WebPages::kMaxPageCallLength / 2;
        const auto burstPage = [&](const QString& to) {
            return QStringLiteral("<!DOCTYPE html><html><body><script>(function () {"
                                  "  var shown = Number(sessionStorage.getItem('shown') || 0) + 1;"
                                  "  sessionStorage.setItem('shown', String(shown));"
                                  "  if (shown >= %1) { window.done = true; return; }"
                                  "  var text = '\"'.repeat(%2), left = 4, gone = false;"
                                  "  function go() { if (!gone) { gone = true; location.href = '%3'; } }"
                                  "  for (var i = 0; i < 4; ++i)"
                                  "    Recorder.WebUIBridgeCall(text, function () { if (--left === 0) go(); });"
                                  "  setTimeout(go, 300);"
                                  "})();</script></body></html>")
                .arg(pages)
                .arg(length)
                .arg(to)
                .toUtf8();
        };
        service.setReply("/static/burst-a.html", TestService::Reply::raw(burstPage(next), "text/html"));
        service.setReply("/static/burst-b.html", TestService::Reply::raw(burstPage("burst-a.html"), "text/html"));
        const qint64 logStart = LogSize();
        const QString refusal = QStringLiteral("their calls are refused until the view's budget is full again");

        QElapsedTimer clock;
        clock.start();
        WebView view(nullptr, WebView::Pages::Any);
        RecordingObject recorder;
        view.SetOwnOrigins({QUrl(service.baseUrl())});
        view.PublishObject(QStringLiteral("Recorder"), &recorder);
        view.resize(400, 300);
        view.show();
        view.Load(QUrl(service.baseUrl() + QStringLiteral("/static/burst-a.html")));
        QTRY_VERIFY(WebPageScript::PageOf(&view));
        QWebEnginePage* page = WebPageScript::PageOf(&view);
        QVERIFY(WebPageScript::WaitFor(page, QStringLiteral("window.done === true")));
        QCOMPARE(service.requestsTo("/static/burst-a.html").size() + service.requestsTo("/static/burst-b.html").size(),
                 pages);

        // The last page's call gets through once the budget has filled again.
        WebPageScript::Run(page, QStringLiteral("window.later = null;"
                                                "Recorder.WebUIBridgeCall('after', function (a) { window.later = a; });"));
        QVERIFY(WebPageScript::WaitFor(page, QStringLiteral("window.later !== null")));
        QCOMPARE(WebPageScript::Run(page, QStringLiteral("window.later")).toString(), QStringLiteral("seen"));
        const double seconds = double(clock.elapsed()) / 1000;

        double sent = 0;
        for (int arrived : std::as_const(recorder.lengths))
            sent += arrived + IF_WebPages::kPageCallCost;
        qInfo("%.0f characters got through in %.3f s", sent, seconds);
        QVERIFY2(sent <= IF_WebPages::kMaxPageCallBurst + IF_WebPages::kMaxPageCallCharactersPerSecond * seconds,
                 qPrintable(QString::number(sent)));
        QCOMPARE(recorder.lengths.last(), int(qstrlen("after")));
        QCOMPARE(LogFrom(logStart).count(refusal), 1);
    }

    // A bridge view stays on the client's pages: links open in the system browser, other loads are refused.
    void bridgeViewStaysOnItsPages() {
        WebPageScript::Run(m_page, QStringLiteral("document.getElementById('out').click()"));
        QTRY_COMPARE(m_launcher.urls.size(), 1);
        QCOMPARE(m_launcher.urls.first(), QUrl(QStringLiteral("http://127.0.0.1:9/elsewhere.html")));

        m_page->load(QUrl(service.baseUrl() + QStringLiteral("/static/webui/bridge_test.html")));
        // Still the client's page, with its bridge answering.
        QCOMPARE(CallFromPage(m_page, QStringLiteral("{\"cmd\":\"GetLoginUserInfo\"}")).isEmpty(), false);
        QCOMPARE(m_page->url(), kTestPage);
        QCOMPARE(service.requestCount(), 0);
    }
};

QTEST_MAIN(TestWebBridge)
#include "tst_webbridge.moc"
