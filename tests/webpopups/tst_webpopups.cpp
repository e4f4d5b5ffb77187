#include "AlbumServiceRole.h"
#include "CallExecutor.h"
#include "ClosedViewRelease.h"
#include "DesignPageAddress.h"
#include "DispatcherTestSupport.h"
#include "FrontLevelWidgetsContainer.h"
#include "IntFrontLevelWidgetsContainer.h"
#include "IntPopupCommonWebUi.h"
#include "IntPopupCompleteModels.h"
#include "IntPopupGroupModelsUpload.h"
#include "IntPopupTraderCenter.h"
#include "IntPopupUploadBackReport.h"
#include "IntPopupUserNoticeMsg.h"
#include "Kiv_UserCollections_DataDriver.h"
#include "LogTail.h"
#include "ModalBoxAnswerer.h"
#include "MiniMainTradeMenu.h"
#include "My_button.h"
#include "PathGlobals.h"
#include "PopupTraderCenter.h"
#include "RecordingFileChooser.h"
#include "RecordingUiNotifier.h"
#include "RegisterPopupMakers.h"
#include "RegisterTransferRoles.h"
#include "SignedInServiceTest.h"
#include "TestFiles.h"
#include "UiDriverManager.h"
#include "WebPageScript.h"
#include "WebPopupServiceRole.h"
#include "WindowInput.h"

#include <json/json.h>

#include <QApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <ctime>
#include <functional>
#include <memory>

using namespace DispatcherTest;
using WebPageScript::CallParent;
using WebPageScript::ClickOn;
using WebPageScript::Run;
using WebPageScript::WaitFor;

namespace {

UiDriverManager* Manager() {
    return UiDriverManager::Instance();
}

// A bare window with an edition's container over all of it.
struct BareWindow {
    QWidget window;
    IF_FrontLevelWidgetsContainer* container = nullptr;

    explicit BareWindow(bool generic) {
        window.resize(1100, 760);
        auto* grid = new QGridLayout(&window);
        grid->setContentsMargins(0, 0, 0, 0);
        if (generic)
            container = new FrontLevelWidgetsContainer(&window);
        else
            container = new IntFrontLevelWidgetsContainer(&window);
        grid->addWidget(container, 0, 0);
        window.show();
    }
    WebPopupFrame* Popup(const QString& key) const {
        return qobject_cast<WebPopupFrame*>(container->GetForm(key));
    }
    QWebEnginePage* Page(const QString& key) const { return WebPageScript::PageOf(Popup(key)->GetWebView()); }

    // Requests the key and waits for the popup's page to finish loading; false when none finished.
    bool Load(const QString& key, const QString& args, bool* ok = nullptr) {
        WebPopupFrame* popup = Popup(key);
        if (popup && popup->GetWebView())
            return WebPageScript::LoadThrough(
                popup->GetWebView(), [&] { container->Slot_ShowFormOnFrontLevelByKeyName(key, args); }, ok);
        container->Slot_ShowFormOnFrontLevelByKeyName(key, args);
        popup = Popup(key);
        if (!popup || !popup->GetWebView())
            return false;
        QSignalSpy loaded(popup->GetWebView(), &WebView::loadFinished);
        if (!loaded.wait(StateWaitMs()))
            return false;
        if (ok)
            *ok = loaded.first().first().toBool();
        return true;
    }
};

// The GUI thread's processor time between two runs of a timer due every few milliseconds, the longest such
// stretch from its start to Longest(), in milliseconds. The processor time the thread spent, not the time
// on the clock: on a busy machine a gap on the clock is also time the thread waited for a processor, while
// work that holds the thread up counts the same however busy the machine is.
class StallWatch {
public:
    StallWatch() {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = ThreadCpuMs();
            m_longest = std::max(m_longest, now - m_atTick);
            m_atTick = now;
        });
        m_atTick = ThreadCpuMs();
        m_timer.start();
    }
    qint64 Longest() {
        m_longest = std::max(m_longest, ThreadCpuMs() - m_atTick);
        return m_longest;
    }

private:
    static qint64 ThreadCpuMs() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
    }

    QTimer m_timer;
    qint64 m_atTick = 0;
    qint64 m_longest = 0;
};

// A closed popup lets its view go at the next turn while this lives.
struct PromptRelease {
    const int before = ClosedViewRelease::DelayMs();
    PromptRelease() { ClosedViewRelease::SetDelayMs(0); }
    ~PromptRelease() { ClosedViewRelease::SetDelayMs(before); }
};

// Each popup of the family by class name, made on its own.
using PopupMaker = std::function<WebPopupFrame*()>;
const QMap<QString, PopupMaker>& Makers() {
    static const QMap<QString, PopupMaker> makers = {
        {"IntPopupCommonWebUi", [] { return new IntPopupCommonWebUi(nullptr); }},
        {"IntPopupCompleteModels", [] { return new IntPopupCompleteModels(nullptr); }},
        {"IntPopupGroupModelsUpload", [] { return new IntPopupGroupModelsUpload(nullptr); }},
        {"IntPopupTraderCenter", [] { return new IntPopupTraderCenter(nullptr); }},
        {"IntPopupUploadBackReport", [] { return new IntPopupUploadBackReport(nullptr); }},
        {"IntPopupUserNoticeMsg", [] { return new IntPopupUserNoticeMsg(nullptr); }},
        {"PopupTraderCenter", [] { return new PopupTraderCenter(nullptr); }},
    };
    return makers;
}

// Leaves a web popup as the user does: by its ✕ ("closeButton"), clicked, or by Escape ("Escape") with the
// focus in its page.
void LeaveWebPopup(WebPopupFrame* popup, const QString& way) {
    QWidget* top = popup->window();
    if (way == QLatin1String("Escape")) {
        top->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(top));
        QWidget* view = popup->GetWebView();
        (view->focusProxy() ? view->focusProxy() : view)->setFocus();
        QTRY_VERIFY(view->hasFocus() || view->isAncestorOf(QApplication::focusWidget()));
    }
    WindowInput::Leave(top, popup, way);
}

} // namespace

class TestWebPopups : public SignedInServiceTest {
    Q_OBJECT

    WebPopupServiceRole m_pages{service};
    // Another host, on another port: where pages that leave the design site land.
    TestService m_elsewhere;
    AlbumServiceRole m_albums{service};
    RecordingUiNotifier m_notifier;
    RecordingFileChooser m_chooser;
    std::unique_ptr<BareWindow> m_interior;
    std::unique_ptr<BareWindow> m_generic;
    int m_collection = 0;
    int m_sales = 0;
    int m_biz = 0;
    qint64 m_logStart = 0;

    QByteArray Design() const { return service.roleBase(QStringLiteral("design")).toUtf8(); }
    QByteArray Landing() const { return m_elsewhere.baseUrl().toUtf8() + WebPopupServiceRole::LandingPath(); }
    QByteArray LastRedirect() const {
        const auto redirects = m_pages.Redirects();
        return redirects.isEmpty() ? QByteArray() : redirects.last().query;
    }

    // After a test that ended the session: signed in again as at the start, and the popups' windows made
    // anew in that session (those of the ended one show nothing any more).
    void RenewSession() {
        Login_DataDriver::Instance()->Reset();
        QVERIFY(SignInAsBizUser(false));
        m_interior = std::make_unique<BareWindow>(false);
        m_generic = std::make_unique<BareWindow>(true);
    }

    // The texts of the album buttons the chooser page lists.
    QStringList ListedAlbums(QWebEnginePage* page) {
        return Run(page, QStringLiteral("$('#albums .album').map(function(){return $(this).text();}).get()"))
            .toStringList();
    }

private slots:
    void initTestCase() {
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/kiv-test-bus");
        QVERIFY(EnterSignedIn());
        m_logStart = LogSize();
        PathGlobals::InitAppDirPath();
        RegisterTransferRoles();
        RegisterPopupMakers();
        Manager()->Init();
        IF_UiNotifier::Register(&m_notifier);
        IF_FileChooser::Register(&m_chooser);
        QVERIFY(m_elsewhere.start());
        WebPopupServiceRole::InstallElsewhere(m_elsewhere, ReadAll(QStringLiteral(":/qtwebchannel/qwebchannel.js")));
        WebPopupServiceRole::InstallWaysBack(m_elsewhere, Design() + "login/redirect?url=" + Design() + "pay/buy/record");
        WebPopupServiceRole::InstallFrames(m_elsewhere, Design() + "pay/buy/record");
        m_pages.SetFrameSite(m_elsewhere.baseUrl().toUtf8());
        m_pages.SetElsewhere(Landing());
        m_pages.Install();
        m_albums.Install();
        m_albums.AddUser(kUserId, QString::fromLatin1(Token()));
        m_collection = m_albums.AddAlbum(kUserId, QStringLiteral("收藏集甲"), 1);
        m_sales = m_albums.AddAlbum(kUserId, QStringLiteral("销售集乙"), 2);
        m_biz = m_albums.AddAlbum(kUserId, QStringLiteral("企业集丙"), 3);
        m_interior = std::make_unique<BareWindow>(false);
        m_generic = std::make_unique<BareWindow>(true);
    }

    void cleanupTestCase() {
        m_interior.reset();
        m_generic.reset();
        IF_UiNotifier::Register(nullptr);
        IF_FileChooser::Register(nullptr);
    }

    void init() {
        m_pages.Clear();
        m_notifier.Clear();
        m_chooser.calls.clear();
        Drain();
    }

    // ---- Addresses of the design site ----

    // The inner address is one query value: ordinary addresses travel as they are, "?", "&" and "=" of
    // the inner address cannot add parameters to the redirect, and a path with a leading "/" keeps its
    // doubled slash.
    void redirectCarriesOneValue_data() {
        QTest::addColumn<QString>("inner");
        QTest::addColumn<bool>("isPath");
        QTest::addColumn<QByteArray>("query");
        const QByteArray d = service.roleBase(QStringLiteral("design")).toUtf8();
        QTest::newRow("design path") << QStringLiteral("pay/buy/points") << true
                                     << "url=" + d + "pay/buy/points";
        QTest::newRow("menu path") << QStringLiteral("/pay/withdraw") << true << "url=" + d + "/pay/withdraw";
        QTest::newRow("own parameters") << QString::fromUtf8(d + "x?next=http://evil.example/&a=1") << false
                                        << "url=" + d + "x%3Fnext%3Dhttp://evil.example/%26a%3D1";
        QTest::newRow("a space and a hash")
            << QString::fromUtf8(d + "a b#c") << false << "url=" + d + "a%20b%23c";
    }
    void redirectCarriesOneValue() {
        QFETCH(QString, inner);
        QFETCH(bool, isPath);
        QFETCH(QByteArray, query);
        const QUrl url =
            isPath ? DesignPageAddress::RedirectToPath(inner) : DesignPageAddress::RedirectTo(inner);
        QCOMPARE(url.toEncoded(QUrl::RemoveQuery), Design() + "login/redirect");
        QCOMPARE(url.query(QUrl::FullyEncoded).toUtf8(), query);
    }

    // Only http and https links whose host is the design site's are re-opened signed in.
    void designSiteLinks_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("design");
        const QString host = QUrl(QString::fromUtf8(Design())).host();
        QTest::newRow("design page") << QString::fromUtf8(Design()) + "pay/buy/record" << true;
        QTest::newRow("secure, other port") << "https://" + host + ":1/pay" << true;
        QTest::newRow("upper-case scheme") << "HTTP://" + host + "/x" << true;
        QTest::newRow("host in the query")
            << QString::fromUtf8(WebPopupServiceRole::ForeignLink(host.toUtf8())) << false;
        QTest::newRow("host as a prefix") << "http://" + host + ".evil.example/" << false;
        QTest::newRow("host in the path") << "http://evil.example/" + host << false;
        QTest::newRow("file") << "file://" + host + "/etc/hosts" << false;
        QTest::newRow("script") << "javascript:location='http://" + host + "/'" << false;
    }
    void designSiteLinks() {
        QFETCH(QString, link);
        QFETCH(bool, design);
        QCOMPARE(DesignPageAddress::IsDesignSiteLink(QUrl(link)), design);
    }

    // ---- The trade centre and the links of design pages ----

    // A signed-in user's request carries the token header to the redirect, which leads to the page; without
    // a token no header goes out.
    void traderCentreOpensSignedIn_data() {
        QTest::addColumn<bool>("signedIn");
        QTest::newRow("signed in") << true;
        QTest::newRow("no token") << false;
    }
    void traderCentreOpensSignedIn() {
        QFETCH(bool, signedIn);
        // A popup belongs to the session it was made in: one made while nobody is signed in belongs to none.
        std::unique_ptr<BareWindow> ofNobody;
        auto signInAgain = qScopeGuard([this, signedIn] {
            if (!signedIn)
                RenewSession();
        });
        if (!signedIn) {
            Login_DataDriver::Instance()->Reset();
            ofNobody = std::make_unique<BareWindow>(false);
        }
        BareWindow& window = signedIn ? *m_interior : *ofNobody;
        bool ok = false;
        QVERIFY(window.Load(QStringLiteral("PopupTraderCenter"), QStringLiteral("pay/buy/points"), &ok));
        const QList<WebPopupServiceRole::Redirect> redirects = m_pages.Redirects();
        QVERIFY(ok);
        QCOMPARE(redirects.size(), 1);
        QCOMPARE(redirects.first().query, "url=" + Design() + "pay/buy/points");
        QCOMPARE(redirects.first().authorization, signedIn ? "Token  " + Token() : QByteArray());
        WebPopupFrame* popup = window.Popup(QStringLiteral("PopupTraderCenter"));
        QCOMPARE(popup->GetCurrentUrl().toEncoded(), Design() + "pay/buy/points");
        QVERIFY(popup->GetWebView()->isVisible());
        QVERIFY(popup->findChild<QLabel*>(QStringLiteral("waiting"))->isHidden());
        QCOMPARE(popup->findChild<QLabel*>(QStringLiteral("titleLabel"))->text(), QStringLiteral("积分中心"));
    }

    // A link to the design host opens again through the redirect; a link to another host that names the
    // design host does nothing, nor does any link in the complete-models popup.
    void linksReopenOnlyDesignPages() {
        QVERIFY(m_interior->Load(QStringLiteral("PopupTraderCenter"), QStringLiteral("pay/buy/points")));
        QWebEnginePage* page = m_interior->Page(QStringLiteral("PopupTraderCenter"));
        QVERIFY(WaitFor(page, QStringLiteral("window.ready === true")));
        m_pages.Clear();
        QVERIFY(WebPageScript::LoadThrough(
            m_interior->Popup(QStringLiteral("PopupTraderCenter"))->GetWebView(),
            [&] { Run(page, QStringLiteral("document.getElementById('designLink').click()")); }));
        QCOMPARE(m_pages.Redirects().size(), 1);
        QCOMPARE(m_pages.Redirects().first().query, "url=" + Design() + "pay/buy/record");
        QCOMPARE(m_pages.Redirects().first().authorization, "Token  " + Token());
        // The page's address follows the redirect through the event loop.
        QTRY_COMPARE(page->url().toEncoded(), Design() + "pay/buy/record");

        QVERIFY(m_interior->Load(QStringLiteral("PopupTraderCenter"), QStringLiteral("pay/buy/points")));
        QVERIFY(WaitFor(page, QStringLiteral("window.ready === true")));
        m_pages.Clear();
        service.clearRequests();
        Run(page, QStringLiteral("document.getElementById('foreignLink').click()"));
        QVERIFY(WaitFor(page, QStringLiteral("document.getElementById('foreignLink') !== null")));
        QCOMPARE(m_pages.Redirects().size(), 0);
        QCOMPARE(page->url().toEncoded(), Design() + "pay/buy/points");

        QVERIFY(m_interior->Load(QStringLiteral("PopupCompleteModels"), QStringLiteral("42")));
        QWebEnginePage* complete = m_interior->Page(QStringLiteral("PopupCompleteModels"));
        QCOMPARE(complete->url().toEncoded(), Design() + "model/complate/42");
        QVERIFY(WaitFor(complete, QStringLiteral("window.ready === true")));
        m_pages.Clear();
        Run(complete, QStringLiteral("document.getElementById('designLink').click()"));
        QVERIFY(WaitFor(complete, QStringLiteral("document.getElementById('designLink') !== null")));
        QCOMPARE(m_pages.Redirects().size(), 0);
        QCOMPARE(complete->url().toEncoded(), Design() + "model/complate/42");
    }

    // The refresh button reloads a payment page of the outside payment service, in any case of its name;
    // on any other page it only tells why not.
    void refreshReloadsOnlyPaymentPages_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("reloads");
        QTest::newRow("payment page") << "pay/alipay/checkout" << true;
        QTest::newRow("mixed case") << "pay/AliPay/checkout" << true;
        QTest::newRow("points page") << "pay/buy/points" << false;
    }
    void refreshReloadsOnlyPaymentPages() {
        QFETCH(QString, path);
        QFETCH(bool, reloads);
        QVERIFY(m_interior->Load(QStringLiteral("PopupTraderCenter"), path));
        WebPopupFrame* popup = m_interior->Popup(QStringLiteral("PopupTraderCenter"));
        const QByteArray pagePath = "/design/" + path.toUtf8();
        const int before = service.requestsTo(pagePath).size();
        m_notifier.Clear();
        auto* refresh = popup->findChild<My_button*>(QStringLiteral("refreshButton"));
        QVERIFY(refresh);
        QCOMPARE(refresh->toolTip(), QStringLiteral("刷新支付页面"));
        if (reloads) {
            QVERIFY(WebPageScript::LoadThrough(popup->GetWebView(),
                                               [&] { QTest::mouseClick(refresh, Qt::LeftButton); }));
            QCOMPARE(service.requestsTo(pagePath).size(), before + 1);
            // The client's own reload, signed in as the page was.
            QCOMPARE(service.requestsTo(pagePath).last().header("authorization"), "Token  " + Token());
            QCOMPARE(m_notifier.Calls(), QStringList());
        } else {
            QTest::mouseClick(refresh, Qt::LeftButton);
            QCOMPARE(m_notifier.Calls(),
                     QStringList{QStringLiteral("tip:仅当界面是支付宝付款界面时，才会刷新。")});
            QCOMPARE(service.requestsTo(pagePath).size(), before);
        }
    }

    // The common popup takes its title and path from "title|path"; without the bar nothing changes.
    void commonPopupNeedsTitleAndPath() {
        QVERIFY(m_interior->Load(QStringLiteral("PopupCommonWebUi"),
                                 QStringLiteral("团队管理|user/biz/members/mine")));
        WebPopupFrame* popup = m_interior->Popup(QStringLiteral("PopupCommonWebUi"));
        QCOMPARE(popup->findChild<QLabel*>(QStringLiteral("titleLabel"))->text(), QStringLiteral("团队管理"));
        QCOMPARE(LastRedirect(), "url=" + Design() + "user/biz/members/mine");
        QCOMPARE(popup->GetCurrentUrl().toEncoded(), Design() + "user/biz/members/mine");

        m_pages.Clear();
        m_interior->container->Slot_ShowFormOnFrontLevelByKeyName(QStringLiteral("PopupCommonWebUi"),
                                                                  QStringLiteral("别的标题"));
        QCOMPARE(popup->findChild<QLabel*>(QStringLiteral("titleLabel"))->text(), QStringLiteral("团队管理"));
        QVERIFY(popup->GetWebView()->isVisible());
        QCOMPARE(popup->GetCurrentUrl().toEncoded(), Design() + "user/biz/members/mine");
        QCOMPARE(m_pages.Redirects().size(), 0);
    }

    // A design page finds its popup as ParentWidget before its own scripts run, with the bridge's one call
    // and no client data, and nothing under it: the channel is out of the page's reach. Its "CloseWidget"
    // closes the container.
    void designPagesSeeOnlyTheBridge() {
        QVERIFY(m_interior->Load(QStringLiteral("PopupTraderCenter"), QStringLiteral("pay/buy/points")));
        QWebEnginePage* page = m_interior->Page(QStringLiteral("PopupTraderCenter"));
        QCOMPARE(Run(page, QStringLiteral("window.bridgeAtStart")).toString(), QStringLiteral("object"));
        QCOMPARE(Run(page, QStringLiteral("typeof ClientDataBrige")).toString(), QStringLiteral("undefined"));
        QCOMPARE(Run(page, QStringLiteral("Object.keys(ParentWidget)")).toStringList(),
                 QStringList{QStringLiteral("WebUIBridgeCall")});
        QCOMPARE(Run(page, QStringLiteral("typeof qt")).toString(), QStringLiteral("undefined"));
        QVERIFY(m_interior->container->isVisible());
        QCOMPARE(CallParent(page, QStringLiteral("CloseWidget")), QString());
        QVERIFY(m_interior->container->isHidden());
    }

    // The client's own page in a view of any pages reaches the channel itself: it carries the bridge only,
    // never the popup widget, and a page that deletes the bridge leaves the next page a new one.
    void clientPagesSeeOnlyTheBridge() {
        QVERIFY(m_interior->Load(QStringLiteral("PopupUploadBackReport"), QString()));
        QWebEnginePage* page = m_interior->Page(QStringLiteral("PopupUploadBackReport"));
        QVERIFY(WaitFor(page, QStringLiteral("document.body.classList.contains('ready')")));
        Run(page, QStringLiteral("new QWebChannel(qt.webChannelTransport, function (ch) {"
                                 "  window.objectNames = Object.keys(ch.objects);"
                                 "  window.parentCalls = Object.keys(ch.objects.ParentWidget).filter(function (k) {"
                                 "    return typeof ch.objects.ParentWidget[k] === 'function'; });"
                                 "  window.channel = ch; })"));
        QVERIFY(WaitFor(page, QStringLiteral("window.parentCalls !== undefined")));
        QCOMPARE(Run(page, QStringLiteral("window.objectNames")).toStringList(),
                 QStringList{QStringLiteral("ParentWidget")});
        const QStringList calls = Run(page, QStringLiteral("window.parentCalls")).toStringList();
        QVERIFY2(calls.contains(QStringLiteral("WebUIBridgeCall")), qPrintable(calls.join(',')));
        for (const char* slot : {"Slot_ReloadThisUI", "slot_btn_window_close_clicked", "Slot_OpenNewUrl",
                                 "slot_click_mbtn_payInBrower", "Slot_AddObjectToJs", "close", "hide"})
            QVERIFY2(!calls.contains(QLatin1String(slot)), slot);

        // The next page asks the bridge for its report as it loads.
        Run(page, QStringLiteral("window.channel.objects.ParentWidget.deleteLater()"));
        QVERIFY(m_interior->Load(QStringLiteral("PopupUploadBackReport"), QString()));
        QVERIFY(WaitFor(page, QStringLiteral("document.body.classList.contains('ready')")));
    }

    // The design pages of each popup call it as ParentWidget.WebUIBridgeCall(...), clicked through the real
    // engine: "刷新积分" has the points poll run at the next turn where the popup handles it, "关闭" closes.
    // Only the pages of those popups offer "刷新积分"; asked on the others, the popup does nothing.
    void designPagesCallTheirPopup_data() {
        QTest::addColumn<bool>("generic");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("args");
        QTest::addColumn<bool>("points");
        QTest::newRow("积分中心") << false << "PopupTraderCenter"
                              << "pay/buy/points" << true;
        QTest::newRow("团队管理") << false << "PopupCommonWebUi"
                              << "团队管理|user/biz/members/mine" << true;
        QTest::newRow("用户消息通知") << false << "PopupUserNoticeMsg" << "" << false;
        QTest::newRow("完善模型信息") << false << "PopupCompleteModels"
                                << "7" << false;
        QTest::newRow("Generic trade centre") << true << "PopupGenericTraderCenter"
                                              << "pay/buy/points" << true;
    }
    void designPagesCallTheirPopup() {
        QFETCH(bool, generic);
        QFETCH(QString, key);
        QFETCH(QString, args);
        QFETCH(bool, points);
        BareWindow& window = generic ? *m_generic : *m_interior;
        QVERIFY(window.Load(key, args));
        QWebEnginePage* page = window.Page(key);
        Dispatcher()->slot_setRequestArgs(101, Args({QStringLiteral("sleep=9")}));
        QCOMPARE(Run(page, QStringLiteral("document.getElementById('pointsButton') !== null")).toBool(), points);
        Run(page, points ? QStringLiteral("document.getElementById('pointsButton').click()")
                         : QStringLiteral("window.call('RefreshBonusPoints')"));
        QVERIFY(WaitFor(page, QStringLiteral("window.answers.length === 1 && window.answers[0] !== null")));
        QCOMPARE(Arg(101, QStringLiteral("sleep")), points ? QStringLiteral("0") : QStringLiteral("9"));
        QVERIFY(window.container->isVisible());
        Run(page, QStringLiteral("document.getElementById('closeButton').click()"));
        QTRY_VERIFY(window.container->isHidden());
    }

    // However a design page leaves the design site (a link through the sign-in redirect, a meta refresh, a
    // form, location.replace, the server's redirect), the other host gets no token, and the page there
    // finds neither its popup on its window nor a channel to ask it through. The design site's own pages
    // had the token on the way.
    void leavingTheDesignSite_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("click");
        QTest::newRow("sign-in redirect link") << "link"
                                               << "leaveLink";
        QTest::newRow("meta refresh") << "meta" << "";
        QTest::newRow("form") << "form"
                              << "leaveButton";
        QTest::newRow("location.replace") << "replace" << "";
        QTest::newRow("server redirect") << "302" << "";
    }
    // A picture of a design page whose address the design site redirects to another host gets there
    // without the token.
    void designPagePicturesGoWithoutTheToken() {
        m_elsewhere.clearRequests();
        QVERIFY(m_interior->Load(QStringLiteral("PopupTraderCenter"), QStringLiteral("leave/picture")));
        QTRY_VERIFY(!m_elsewhere.requestsTo(WebPopupServiceRole::LandingPath()).isEmpty());
        for (const TestService::Request& r : m_elsewhere.requests())
            QVERIFY2(r.header("authorization").isEmpty(), r.path.constData());
    }
    void leavingTheDesignSite() {
        QFETCH(QString, way);
        QFETCH(QString, click);
        m_elsewhere.clearRequests();
        service.clearRequests();
        Dispatcher()->slot_setRequestArgs(101, Args({QStringLiteral("sleep=9")}));
        const qint64 logStart = LogSize();
        const QString key = QStringLiteral("PopupTraderCenter");
        // From a design page, so that no page of an earlier row is mistaken for the landing.
        QVERIFY(m_interior->Load(key, QStringLiteral("pay/buy/points")));
        QVERIFY(m_interior->Load(key, QStringLiteral("leave/") + way));
        QWebEnginePage* page = m_interior->Page(key);
        if (!click.isEmpty())
            Run(page, QStringLiteral("document.getElementById('%1').click()").arg(click));
        QTRY_VERIFY(!m_elsewhere.requestsTo(WebPopupServiceRole::LandingPath()).isEmpty());
        QTRY_COMPARE(page->url().port(), int(m_elsewhere.port()));
        QVERIFY(WaitFor(page, QStringLiteral("window.done === true")));

        for (const TestService::Request& r : m_elsewhere.requests())
            QVERIFY2(r.header("authorization").isEmpty(), r.path.constData());
        QCOMPARE(Run(page, QStringLiteral("window.found")).toString(), QStringLiteral("undefined"));
        QCOMPARE(Run(page, QStringLiteral("window.answers")).toStringList(), QStringList{QStringLiteral("no channel")});
        QVERIFY(m_interior->container->isVisible());
        QCOMPARE(Arg(101, QStringLiteral("sleep")), QStringLiteral("9"));
        QCOMPARE(LogFrom(logStart).count(QStringLiteral("a page outside the design site called its popup")), 0);

        const QList<TestService::Request> own = service.requests();
        QVERIFY(!own.isEmpty());
        for (const TestService::Request& r : own)
            if (r.path.startsWith("/design/"))
                QVERIFY2(r.header("authorization") == "Token  " + Token(), r.path.constData());
    }

    // The token goes on the design site's own ways to its pages: a design page's link, form, refresh and
    // script, and the site's own redirect. A page of another site that sends the popup to the design site
    // (a link, a form, a refresh, a script, its server's redirect) gets there without it on every step, and
    // the page it reaches is not signed in.
    void waysToTheDesignSite_data() {
        QTest::addColumn<bool>("foreign");
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("click");
        QTest::newRow("design page's link") << false << "link" << "leaveLink";
        QTest::newRow("design page's form") << false << "form" << "leaveButton";
        QTest::newRow("design page's refresh") << false << "meta" << "";
        QTest::newRow("design page's script") << false << "replace" << "";
        QTest::newRow("design site's redirect") << false << "302" << "";
        QTest::newRow("foreign page's link") << true << "link" << "backLink";
        QTest::newRow("foreign page's form") << true << "form" << "backButton";
        QTest::newRow("foreign page's refresh") << true << "meta" << "";
        QTest::newRow("foreign page's script") << true << "replace" << "";
        // Qt 6.4 drops a header set on a redirect step, so this row passes even without the rule that keeps
        // the token off a way that came through another site (the steps OwnOrigins notes): it guards that rule
        // on an engine that keeps what the client sets for a redirect.
        QTest::newRow("foreign site's redirect") << true << "302" << "";
    }
    void waysToTheDesignSite() {
        QFETCH(bool, foreign);
        QFETCH(QString, way);
        QFETCH(QString, click);
        const QString key = QStringLiteral("PopupTraderCenter");
        const QByteArray target = Design() + "pay/buy/record";
        const QByteArray back = "/back/" + way.toUtf8();
        m_pages.SetElsewhere(foreign ? m_elsewhere.baseUrl().toUtf8() + back : target);
        QVERIFY(m_interior->Load(key, QStringLiteral("pay/buy/points")));
        QWebEnginePage* page = m_interior->Page(key);
        service.clearRequests();
        m_elsewhere.clearRequests();
        // The design page sends the popup on, to the target or by way of the other site.
        QVERIFY(m_interior->Load(key, foreign ? QStringLiteral("leave/302") : QStringLiteral("leave/") + way));
        if (!click.isEmpty()) {
            QVERIFY(WaitFor(page, QStringLiteral("document.getElementById('%1') !== null").arg(click)));
            Run(page, QStringLiteral("document.getElementById('%1').click()").arg(click));
        }
        QTRY_COMPARE(page->url().toEncoded(), target);
        QVERIFY(WaitFor(page, QStringLiteral("window.ready === true")));
        m_pages.SetElsewhere(Landing());
        QCOMPARE(m_elsewhere.requestsTo(back).isEmpty(), !foreign);

        const QByteArray expected = foreign ? QByteArray() : "Token  " + Token();
        int reached = 0;
        for (const TestService::Request& r : service.requests()) {
            if (r.path != "/design/pay/buy/record" &&
                !(r.path == "/design/login/redirect" && r.query.contains("pay/buy/record")))
                continue;
            ++reached;
            QVERIFY2(r.header("authorization") == expected, (r.method + ' ' + r.path + '?' + r.query).constData());
        }
        QVERIFY(reached > 0);

        // The design page reached calls its popup, also where the view showed another site's page before.
        Dispatcher()->slot_setRequestArgs(101, Args({QStringLiteral("sleep=9")}));
        QCOMPARE(CallParent(page, QStringLiteral("RefreshBonusPoints")), QString());
        QCOMPARE(Arg(101, QStringLiteral("sleep")), QStringLiteral("0"));
    }

    // A frame of another site inside a design page (an advertisement, a payment or chat widget) that sends
    // the popup to the design site, in whatever way, gets there without the token: its link aimed at the
    // whole page clicked by the user (handed to the popup as a clicked link, which re-opens it through the
    // sign-in redirect signed out) or by its script, top.location set with no click, a form, replace, and
    // the frame sending itself there. The design page's own link (re-opened through the sign-in redirect),
    // form and script still go signed in, with the frame beside them.
    void framesInsideADesignPageGoUnsigned_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("click");
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("signedIn");
        QTest::newRow("design page's link, clicked") << "idle" << "ownLink" << "" << true;
        QTest::newRow("design page's form") << "idle" << ""
                                            << "document.getElementById('ownButton').click()" << true;
        QTest::newRow("design page's script")
            << "idle" << "" << "location.href = document.getElementById('ownLink').href" << true;
        QTest::newRow("frame's link to the whole page, clicked") << "link" << "frame" << "" << false;
        QTest::newRow("frame's top.location, no click") << "top" << "" << "" << false;
        QTest::newRow("frame's script clicks its link") << "click" << "" << "" << false;
        // These two went unsigned before frames were told apart as well (the form is no link, and replace
        // is the engine's redirect): they guard the token rule's side of it.
        QTest::newRow("frame's form to the whole page") << "form" << "" << "" << false;
        QTest::newRow("frame's top.location.replace") << "replace" << "" << "" << false;
        QTest::newRow("frame sends itself") << "self" << "" << "" << false;
    }
    void framesInsideADesignPageGoUnsigned() {
        QFETCH(QString, way);
        QFETCH(QString, click);
        QFETCH(QString, script);
        QFETCH(bool, signedIn);
        const QString key = QStringLiteral("PopupTraderCenter");
        QVERIFY(m_interior->Load(key, QStringLiteral("pay/buy/points")));
        QWebEnginePage* page = m_interior->Page(key);
        service.clearRequests();
        m_pages.Clear();
        const qint64 logStart = LogSize();
        const auto reached = [&] { return !service.requestsTo("/design/pay/buy/record").isEmpty(); };
        QVERIFY(m_interior->Load(key, QStringLiteral("framed/") + way));
        QVERIFY(WaitFor(page, QStringLiteral("window.frameReady === true")));
        QTRY_VERIFY(m_interior->Popup(key)->GetWebView()->isVisible());
        if (!script.isEmpty())
            Run(page, script);
        else if (click.isEmpty())
            Run(page, QStringLiteral("document.getElementById('frame').contentWindow.postMessage('go', '*')"));
        if (!click.isEmpty()) {
            // A click the user makes. The engine finds the frame under the pointer once it has drawn it:
            // a click that came too early lands on the page around the frame and does nothing.
            QVERIFY(QTest::qWaitFor(
                [&] {
                    if (!reached())
                        ClickOn(m_interior->Popup(key)->GetWebView(), click);
                    return QTest::qWaitFor(reached, 3000);
                },
                StateWaitMs()));
        }
        QTRY_VERIFY(reached());

        const QByteArray expected = signedIn ? "Token  " + Token() : QByteArray();
        for (const TestService::Request& r : service.requests()) {
            if (r.path != "/design/pay/buy/record" &&
                !(r.path == "/design/login/redirect" && r.query.contains("pay/buy/record")))
                continue;
            QVERIFY2(r.header("authorization") == expected, (r.method + ' ' + r.path + '?' + r.query).constData());
        }
        // A link the user clicks, on the design page or in the frame, goes on through the sign-in redirect
        // (signed in for the page's own link only).
        if (!click.isEmpty())
            QVERIFY(LastRedirect().contains("pay/buy/record"));
        // How the page is told of a click stays between the page and its view, out of the log.
        QVERIFY(!LogFrom(logStart).contains(QStringLiteral("kiv-click")));
    }

    // A click on one of the design page's own links that sends the page nowhere lends the token to nothing
    // that follows: a frame of another site that sends the page, or itself, to the link's address right
    // after it gets there unsigned, in each way it can. The click a page aims into its frame sends only
    // the frame, unsigned as well. The page's own link that does lead the page there still goes signed in.
    void clicksThatLeadNowhereLendNothing_data() {
        QTest::addColumn<QString>("link"); // the design page's own link the page's script clicks
        QTest::addColumn<QString>("way");  // then what the frame does: "/frame/<way>" (see the service)
        QTest::addColumn<bool>("signedIn");
        const char* links[][2] = {{"blankLink", "new window"},
                                  {"preventedLink", "called off by the page"},
                                  {"confirmLink", "refused by the user"},
                                  {"downloadLink", "download"}};
        const char* ways[][2] = {{"top", "top.location"},
                                 {"open", "window.open to the whole page"},
                                 {"click", "its script clicks its link to the whole page"},
                                 {"self", "the frame sends itself"}};
        for (const auto& link : links)
            for (const auto& way : ways)
                QTest::addRow("%s, then %s", link[1], way[1]) << link[0] << way[0] << false;
        // The page is at the place already: only the frame can go there as a navigation of its own.
        QTest::newRow("place in the page, then the frame sends itself") << "hashLink" << "self" << false;
        QTest::newRow("link aimed into the frame") << "frameTargetLink" << "idle" << false;
        QTest::newRow("design page's link") << "ownLink" << "idle" << true;
    }
    void clicksThatLeadNowhereLendNothing() {
        QFETCH(QString, link);
        QFETCH(QString, way);
        QFETCH(bool, signedIn);
        const QString key = QStringLiteral("PopupTraderCenter");
        QVERIFY(m_interior->Load(key, QStringLiteral("pay/buy/points")));
        QWebEnginePage* page = m_interior->Page(key);
        QVERIFY(m_interior->Load(key, QStringLiteral("framed/") + way));
        QVERIFY(WaitFor(page, QStringLiteral("window.frameReady === true")));
        QTRY_VERIFY(m_interior->Popup(key)->GetWebView()->isVisible());
        const QString address = Run(page, QStringLiteral("document.getElementById('%1').href").arg(link)).toString();
        QVERIFY(!address.isEmpty());
        service.clearRequests();
        m_pages.Clear();

        // Requests for the address (by the page, the frame or a download), and the sign-in redirects.
        const QByteArray path = QUrl(address).path().toUtf8();
        const auto arrivals = [&] {
            const QList<TestService::Request> requests = service.requests();
            return std::count_if(requests.cbegin(), requests.cend(), [&](const TestService::Request& r) {
                return r.path == path || r.path == "/design/login/redirect";
            });
        };

        // The user refuses what the page asks. The download goes its own way before the frame acts.
        ModalBoxAnswerer answerer({QStringLiteral("Cancel")});
        Run(page, QStringLiteral("document.getElementById('%1').click()").arg(link));
        if (link == QLatin1String("confirmLink"))
            QCOMPARE(answerer.boxes.size(), 1);
        if (link == QLatin1String("downloadLink"))
            QTRY_VERIFY(arrivals() == 1);
        const auto before = way == QLatin1String("idle") ? 0 : arrivals();
        if (way != QLatin1String("idle"))
            Run(page, QStringLiteral("document.getElementById('frame').contentWindow.postMessage('go ' + %1, '*')")
                          .arg(QString::fromUtf8(QJsonDocument(QJsonArray{address}).toJson(QJsonDocument::Compact))
                                   .mid(1)
                                   .chopped(1)));
        // Done once the page, or the frame, has gone there (the page perhaps through the sign-in redirect).
        QTRY_VERIFY(arrivals() > before);

        const QByteArray token = "Token  " + Token();
        bool signedSeen = false;
        for (const TestService::Request& r : service.requests()) {
            const bool ownNavigation = signedIn && (r.path == "/design/pay/buy/record" ||
                                                    (r.path == "/design/login/redirect" && r.query.contains("pay/buy/record")));
            if (ownNavigation && r.header("authorization") == token) {
                signedSeen = true;
                continue;
            }
            QVERIFY2(r.header("authorization").isEmpty(), (r.method + ' ' + r.path + '?' + r.query).constData());
        }
        QCOMPARE(signedSeen, signedIn);
    }

    // A page that hands its popup a call of 200,000,000 characters (each one the engine's reader has to
    // unescape) never holds up the window: a page outside the design site has no channel to send it on, a
    // design page's bridge refuses it before it leaves the page, and a design page has no channel of its
    // own either. The goal is a stall of 500 ms at most; the bound counts the thread's own processor time
    // (StallWatch), which a busy machine does not stretch, and leaves room for a slow one.
    void hugeCallsHoldNothingUp_data() {
        QTest::addColumn<bool>("foreign");
        QTest::addColumn<bool>("throughBridge");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("foreign page, a channel of its own") << true << false << "no channel";
        QTest::newRow("design page, through its bridge") << false << true << "answered:0";
        QTest::newRow("design page, a channel of its own") << false << false << "no channel";
    }
    void hugeCallsHoldNothingUp() {
        QFETCH(bool, foreign);
        QFETCH(bool, throughBridge);
        QFETCH(QString, outcome);
        const int characters = 200000000;
        const QString key = QStringLiteral("PopupTraderCenter");
        QVERIFY(m_interior->Load(key, QStringLiteral("pay/buy/points")));
        QWebEnginePage* page = m_interior->Page(key);
        if (foreign) {
            QVERIFY(m_interior->Load(key, QStringLiteral("leave/302")));
            QTRY_COMPARE(page->url().port(), int(m_elsewhere.port()));
            QVERIFY(WaitFor(page, QStringLiteral("window.done === true")));
            // Its channel was taken away, not removed: a frame that still asks the engine for its end finds one.
            QVERIFY(page->webChannel());
        } else {
            QVERIFY(WaitFor(page, QStringLiteral("window.ready === true")));
        }
        const QString call =
            throughBridge
                ? QStringLiteral("ParentWidget.WebUIBridgeCall('\"'.repeat(%1), function (a) {"
                                 "  window.hugeDone = 'answered:' + a.length; });")
                : QStringLiteral("if (typeof qt === 'undefined' || !qt.webChannelTransport ||"
                                 "    typeof QWebChannel !== 'function') {"
                                 "  window.hugeDone = 'no channel';"
                                 "} else {"
                                 "  new QWebChannel(qt.webChannelTransport, function (ch) {"
                                 "    if (!ch.objects.ParentWidget) { window.hugeDone = 'no object'; return; }"
                                 "    ch.objects.ParentWidget.WebUIBridgeCall('\"'.repeat(%1), function (a) {"
                                 "      window.hugeDone = 'answered:' + a.length; }); });"
                                 "}");
        StallWatch watch;
        Run(page, QStringLiteral("window.hugeDone = false; ") + call.arg(characters));
        QVERIFY(WaitFor(page, QStringLiteral("window.hugeDone !== false")));
        QTest::qWait(300);
        const qint64 stall = watch.Longest();
        qInfo("%s: the window's thread worked %lld ms at most without a turn", QTest::currentDataTag(), stall);
        QCOMPARE(Run(page, QStringLiteral("window.hugeDone")).toString(), outcome);
        QVERIFY2(stall < 2000, qPrintable(QString::number(stall)));
    }

    // ---- Commands of the pages ----

    // "CloseWidget" closes every popup; the complete-models popup then refreshes the page under it and
    // asks for the count of incomplete models, the notices popup only refreshes the page.
    void closeWidgetRefreshesThePageUnder_data() {
        QTest::addColumn<QString>("popup");
        QTest::addColumn<int>("current");
        QTest::addColumn<QList<int>>("mainPages");
        QTest::addColumn<QList<int>>("albumPages");
        QTest::addColumn<bool>("incompleteCount");
        QTest::newRow("complete on my uploads")
            << "IntPopupCompleteModels" << 708 << QList<int>{708} << QList<int>{} << true;
        QTest::newRow("complete on sales albums")
            << "IntPopupCompleteModels" << 714 << QList<int>{} << QList<int>{714} << true;
        QTest::newRow("complete elsewhere")
            << "IntPopupCompleteModels" << 712 << QList<int>{} << QList<int>{} << true;
        QTest::newRow("notices on my uploads")
            << "IntPopupUserNoticeMsg" << 708 << QList<int>{708} << QList<int>{} << false;
        QTest::newRow("notices on sales albums")
            << "IntPopupUserNoticeMsg" << 714 << QList<int>{} << QList<int>{714} << false;
        QTest::newRow("notices elsewhere")
            << "IntPopupUserNoticeMsg" << 300 << QList<int>{} << QList<int>{} << false;
        QTest::newRow("trade centre")
            << "IntPopupTraderCenter" << 708 << QList<int>{} << QList<int>{} << false;
        QTest::newRow("Generic trade centre")
            << "PopupTraderCenter" << 714 << QList<int>{} << QList<int>{} << false;
    }
    void closeWidgetRefreshesThePageUnder() {
        QFETCH(QString, popup);
        QFETCH(int, current);
        QFETCH(QList<int>, mainPages);
        QFETCH(QList<int>, albumPages);
        QFETCH(bool, incompleteCount);
        std::unique_ptr<WebPopupFrame> form(Makers().value(popup)());
        Manager()->SetCurrentMainPageId(current);
        QSignalSpy closed(form.get(), SIGNAL(signal_close_clicked()));
        QSignalSpy main(Manager(), &UiDriverManager::Signal_Refresh_MainPage);
        QSignalSpy albums(Manager(), &UiDriverManager::Signal_Refresh_AlbumObjectsPage);
        QCOMPARE(form->WebUIBridgeCall(QStringLiteral("CloseWidget")), QString());
        QCOMPARE(closed.size(), 1);
        QList<int> mainSeen, albumSeen;
        for (const auto& call : std::as_const(main))
            mainSeen << call.at(0).toInt();
        for (const auto& call : std::as_const(albums))
            albumSeen << call.at(0).toInt();
        QCOMPARE(mainSeen, mainPages);
        QCOMPARE(albumSeen, albumPages);
        QCOMPARE(Dispatcher()->PendingCodes().contains(802), incompleteCount);
        // The popup's web view is made by a request of its key only.
        QVERIFY(!form->GetWebView());
    }

    // "RefreshBonusPoints" has the points poll (request code 101) run at the dispatcher's next turn in
    // the popups of the points pages only; "GetReportData" answers the report in the report popup only.
    void commandsOfEachPopup_data() {
        QTest::addColumn<QString>("popup");
        QTest::addColumn<bool>("points");
        QTest::addColumn<bool>("report");
        QTest::newRow("common") << "IntPopupCommonWebUi" << true << false;
        QTest::newRow("trade centre") << "IntPopupTraderCenter" << true << false;
        QTest::newRow("Generic trade centre") << "PopupTraderCenter" << true << false;
        QTest::newRow("complete models") << "IntPopupCompleteModels" << false << false;
        QTest::newRow("notices") << "IntPopupUserNoticeMsg" << false << false;
        QTest::newRow("group upload") << "IntPopupGroupModelsUpload" << false << false;
        QTest::newRow("report") << "IntPopupUploadBackReport" << false << true;
    }
    void commandsOfEachPopup() {
        QFETCH(QString, popup);
        QFETCH(bool, points);
        QFETCH(bool, report);
        std::unique_ptr<WebPopupFrame> form(Makers().value(popup)());
        QSignalSpy closed(form.get(), SIGNAL(signal_close_clicked()));
        Dispatcher()->slot_setRequestArgs(101, Args({QStringLiteral("sleep=9")}));
        QCOMPARE(form->WebUIBridgeCall(QStringLiteral("RefreshBonusPoints")), QString());
        QCOMPARE(Arg(101, QStringLiteral("sleep")), points ? QStringLiteral("0") : QStringLiteral("9"));
        QCOMPARE(Dispatcher()->PendingCodes().contains(101), points);
        QCOMPARE(form->WebUIBridgeCall(QStringLiteral("GetReportData")),
                 report ? QStringLiteral("null\n") : QString());
        for (const char* other : {"closewidget", "", "DeleteEverything", "CloseWidget "})
            QCOMPARE(form->WebUIBridgeCall(QString::fromLatin1(other)), QString());
        QCOMPARE(closed.size(), 0);
    }

    // The report page asks for the report and shows a line for nothing cached, else the files of each list
    // under its heading.
    void reportPageShowsTheReport_data() {
        QTest::addColumn<QByteArray>("report");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("nothing cached")
            << QByteArray() << QStringList{"所有的模型，将会被依次上传，具体可以查看传输记录"};
        QTest::newRow("refused and known")
            << QByteArray(
                   "{\"disabled\":[{\"file_path\":\"/m/a.skp\",\"id\":1,\"md5\":\"x\"}],"
                   "\"colls\":null,\"exists\":[{\"file_path\":\"<b>b</b>.skp\",\"id\":2,\"md5\":\"y\"}]}")
            << QStringList{"下列模型已经被他人主张了版权，无法作为原创模型上传", "/m/a.skp",
                           "下列模型已存在于该相册中", "<b>b</b>.skp",
                           "其余的模型(如果有)，将会被依次上传到模型集，具体可以查看传输记录"};
    }
    void reportPageShowsTheReport() {
        QFETCH(QByteArray, report);
        QFETCH(QStringList, lines);
        Json::Value value;
        if (!report.isEmpty())
            QVERIFY(Json::Reader().parse(report.toStdString(), value));
        Kiv_UserCollections_DataDriver::Instance()->SetJson(
            QStringLiteral("ApiGetModelsUploadCheckListByMd5"), QStringLiteral("BackReport"), value);
        QVERIFY(m_interior->Load(QStringLiteral("PopupUploadBackReport"), QString()));
        WebPopupFrame* popup = m_interior->Popup(QStringLiteral("PopupUploadBackReport"));
        QCOMPARE(popup->GetCurrentUrl(), QUrl(QStringLiteral("qrc:/webui/uploadBackReport.html")));
        QVERIFY(popup->GetWebView()->isVisible());
        QWebEnginePage* page = WebPageScript::PageOf(popup->GetWebView());
        QVERIFY(WaitFor(page, QStringLiteral("document.body.classList.contains('ready')")));
        const QString text =
            Run(page, QStringLiteral("document.getElementById('report').innerText")).toString();
        QCOMPARE(text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                     .replaceInStrings(QStringLiteral(" "), QString()),
                 QStringList(lines).replaceInStrings(QStringLiteral(" "), QString()));
        Kiv_UserCollections_DataDriver::Instance()->SetJson(
            QStringLiteral("ApiGetModelsUploadCheckListByMd5"), QStringLiteral("BackReport"), Json::Value());
    }

    // ---- The album chooser pages ----

    // The page and width follow the user's enterprise flag and the argument; a later narrow page narrows
    // the popup again.
    void groupUploadChoosesItsPage_data() {
        QTest::addColumn<bool>("biz");
        QTest::addColumn<QString>("args");
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("title");
        QTest::newRow("user") << false << ""
                              << "uploadToMyAlbum" << 500 << "上传模型";
        QTest::newRow("user collecting") << false << "collect"
                                         << "uploadToMyAlbum" << 500 << "上传模型";
        QTest::newRow("enterprise user") << true << ""
                                         << "uploadToBizAlbum" << 580 << "上传模型";
        QTest::newRow("enterprise user collecting") << true << "collect"
                                                    << "collectToBizAlbum" << 500 << "收藏模型";
    }
    void groupUploadChoosesItsPage() {
        QFETCH(bool, biz);
        QFETCH(QString, args);
        QFETCH(QString, page);
        QFETCH(int, width);
        QFETCH(QString, title);
        QVERIFY(SignInAsBizUser(biz));
        bool ok = false;
        QVERIFY(m_interior->Load(QStringLiteral("PopupGroupModelsUpload"), args, &ok));
        QVERIFY(ok);
        WebPopupFrame* popup = m_interior->Popup(QStringLiteral("PopupGroupModelsUpload"));
        QCOMPARE(popup->GetCurrentUrl(), QUrl(QStringLiteral("qrc:/webui/%1.html").arg(page)));
        QCOMPARE(popup->size(), QSize(width, 400));
        QCOMPARE(popup->GetWebView()->size(), QSize(width, 355));
        QVERIFY(popup->GetWebView()->isVisible());
        QCOMPARE(popup->findChild<QLabel*>(QStringLiteral("titleLabel"))->text(), title);
        QCOMPARE(popup->findChild<My_button*>(QStringLiteral("closeButton"))->pos(), QPoint(width - 28, 14));
        QVERIFY(SignInAsBizUser(false));
    }

    // The chooser lists the user's albums of the chosen kind, creates an album of it, and on "确定" closes
    // and starts the upload into the marked album through the file dialog.
    void groupUploadTalksThroughTheBridge() {
        QVERIFY(SignInAsBizUser(false));
        QVERIFY(m_interior->Load(QStringLiteral("PopupGroupModelsUpload"), QString()));
        QWebEnginePage* page = m_interior->Page(QStringLiteral("PopupGroupModelsUpload"));
        QVERIFY(WaitFor(page, QStringLiteral("document.body.classList.contains('ready')")));
        QCOMPARE(Run(page, QStringLiteral("$('.kind .name').map(function(){return $(this).text();}).get()"))
                     .toStringList(),
                 (QStringList{"我的收藏集", "我的销售集"}));
        QVERIFY(Run(page, QStringLiteral("$('#ok').prop('disabled')")).toBool());

        Run(page, QStringLiteral("$('#kind2').click()"));
        QVERIFY(WaitFor(page, QStringLiteral("$('#albums .album').length === 2")));
        QCOMPARE(ListedAlbums(page), (QStringList{"+ 新建销售集", "销售集乙"}));
        Run(page, QStringLiteral("$('#backToKinds').click(); $('#kind1').click()"));
        QVERIFY(WaitFor(page, QStringLiteral("$('#albums .album').length === 2")));
        QCOMPARE(ListedAlbums(page), (QStringList{"+ 新建收藏集", "收藏集甲"}));

        // A name of 21 characters is refused on the page; "新集" is created as a collection album.
        Run(page, QStringLiteral("$('#albums .album').first().click()"));
        QVERIFY(WaitFor(page, QStringLiteral("!$('#createScreen').hasClass('hidden')")));
        QCOMPARE(Run(page, QStringLiteral("$('#nameLabel').text()")).toString(),
                 QStringLiteral("收藏集名称："));
        service.clearRequests();
        Run(page, QStringLiteral("$('#albumName').val('一二三四五六七八九十一二三四五六七八九十一'); "
                                 "$('#createButton').click()"));
        QVERIFY(WaitFor(page, QStringLiteral("!$('#nameAlert').hasClass('hidden')")));
        QCOMPARE(Run(page, QStringLiteral("$('#nameAlert').text()")).toString(),
                 QStringLiteral("错误！请输入合适的名称。"));
        Run(page, QStringLiteral("$('#albumName').val('新集'); $('#createButton').click()"));
        QVERIFY(WaitFor(page, QStringLiteral("$('#albums .album').length === 3")));
        QList<TestService::Request> creates;
        for (const TestService::Request& r : service.requests())
            if (r.method == "POST" && r.path.endsWith("/album/api"))
                creates << r;
        QCOMPARE(creates.size(), 1);
        QCOMPARE(creates.first().body, QByteArray("title=%E6%96%B0%E9%9B%86&types=1"));
        QCOMPARE(ListedAlbums(page), (QStringList{"+ 新建收藏集", "收藏集甲", "新集"}));

        // "确定" closes the popup and opens the upload's file dialog.
        Run(page, QStringLiteral("$('#albums .album').eq(1).click()"));
        QVERIFY(!Run(page, QStringLiteral("$('#ok').prop('disabled')")).toBool());
        QVERIFY(m_interior->container->isVisible());
        Run(page, QStringLiteral("$('#ok').click()"));
        QTRY_VERIFY(m_interior->container->isHidden());
        QTRY_COMPARE(m_chooser.calls.size(), 1);
        QVERIFY2(m_chooser.calls.first().startsWith(QLatin1String("files|")),
                 qPrintable(m_chooser.calls.first()));
    }

    // An enterprise user's pages list the enterprise albums too, and the collect page offers only the
    // collection and enterprise kinds.
    void enterprisePagesListEnterpriseAlbums() {
        QVERIFY(SignInAsBizUser(true));
        QVERIFY(m_interior->Load(QStringLiteral("PopupGroupModelsUpload"), QString()));
        QWebEnginePage* page = m_interior->Page(QStringLiteral("PopupGroupModelsUpload"));
        QVERIFY(WaitFor(page, QStringLiteral("document.body.classList.contains('ready')")));
        Run(page, QStringLiteral("$('#kind3').click()"));
        QVERIFY(WaitFor(page, QStringLiteral("$('#albums .album').length === 2")));
        QCOMPARE(ListedAlbums(page), (QStringList{"+ 新建企业收藏集", "企业集丙"}));

        QVERIFY(m_interior->Load(QStringLiteral("PopupGroupModelsUpload"), QStringLiteral("collect")));
        QVERIFY(WaitFor(page, QStringLiteral("document.body.classList.contains('ready')")));
        QCOMPARE(
            Run(page, QStringLiteral("$('.kind').map(function(){return this.id;}).get()")).toStringList(),
            (QStringList{"kind1", "kind3"}));
        QCOMPARE(Run(page, QStringLiteral("$('#verb').text()")).toString(), QStringLiteral("收藏到 ："));
        QVERIFY(SignInAsBizUser(false));
    }

    // A kind's albums are all listed however many pages the service takes for them, the list shows its
    // scroll bar, the name field takes no more than the 20 characters it allows, and an album made in the
    // chooser shows at once at the end of the list, scrolled into sight.
    void chooserListsEveryAlbum() {
        QVERIFY(SignInAsBizUser(false));
        for (int i = 1; i <= 60; ++i)
            m_albums.AddAlbum(kUserId, QStringLiteral("销售集%1").arg(i), 2);
        m_albums.SetDefaultPageSize(25);
        QVERIFY(m_interior->Load(QStringLiteral("PopupGroupModelsUpload"), QString()));
        QWebEnginePage* page = m_interior->Page(QStringLiteral("PopupGroupModelsUpload"));
        QVERIFY(WaitFor(page, QStringLiteral("document.body.classList.contains('ready')")));
        Run(page, QStringLiteral("$('#kind2').click()"));
        QVERIFY(WaitFor(page, QStringLiteral("$('#albums .album').length === 62")));
        QCOMPARE(ListedAlbums(page).mid(0, 3), (QStringList{"+ 新建销售集", "销售集乙", "销售集1"}));
        QCOMPARE(ListedAlbums(page).last(), QStringLiteral("销售集60"));
        QVERIFY(Run(page, QStringLiteral("(function(){var a=document.getElementById('albums');"
                                         "return a.scrollHeight>a.clientHeight&&a.offsetWidth-a.clientWidth>0;})()"))
                    .toBool());

        Run(page, QStringLiteral("$('#albums .album').first().click()"));
        QVERIFY(WaitFor(page, QStringLiteral("!$('#createScreen').hasClass('hidden')")));
        QCOMPARE(Run(page, QStringLiteral("$('#albumName').prop('maxLength')")).toInt(), 20);
        Run(page, QStringLiteral("$('#albumName').val('最新的销售集'); $('#createButton').click()"));
        QVERIFY(WaitFor(page, QStringLiteral("$('#albums .album').length === 63")));
        QCOMPARE(ListedAlbums(page).last(), QStringLiteral("最新的销售集"));
        QVERIFY(WaitFor(page, QStringLiteral("(function(){var a=document.getElementById('albums');"
                                             "var r=a.getBoundingClientRect();"
                                             "var b=$('#albums .album').last()[0].getBoundingClientRect();"
                                             "return a.scrollTop>0&&b.top>=r.top-1&&b.bottom<=r.bottom+1;})()")));
        m_albums.SetDefaultPageSize(100);
    }

    // The chooser's album lists are asked side by side and waited for in the page, over the list alone: the
    // popup's ✕ takes its click, and Escape closes it from the page, at once while they are held. A list that
    // fails says so with 重试 (never an empty list with only "+ 新建收藏集"), and 重试 asks the lists again.
    void chooserWaitsAndFailsInThePage() {
        QVERIFY(SignInAsBizUser(false));
        const QByteArray lists = "/design//album/api/list/" + QByteArray::number(kUserId);
        // Each opening holds its lists under a name of its own: a released name lets every later answer
        // through at once.
        auto round = std::make_shared<std::atomic<int>>(0);
        service.setHandler(lists, [round](const TestService::Request&) {
            TestService::Reply reply = TestService::Reply::json("oops", 500);
            reply.heldBy = "lists" + QByteArray::number(round->load());
            return reply;
        });
        // Left by its ✕, clicked, and by Escape with the focus in the page.
        QWebEnginePage* page = nullptr;
        for (const bool escape : {false, true}) {
            const QByteArray held = "lists" + QByteArray::number(++*round);
            QVERIFY(m_interior->Load(QStringLiteral("PopupGroupModelsUpload"), QString()));
            WebPopupFrame* popup = m_interior->Popup(QStringLiteral("PopupGroupModelsUpload"));
            page = m_interior->Page(QStringLiteral("PopupGroupModelsUpload"));
            QVERIFY(WaitFor(page, QStringLiteral("document.body.classList.contains('ready')")));
            Run(page, QStringLiteral("$('#kind1').click()"));
            // Both kinds asked before either answered.
            QTRY_COMPARE(service.heldCount(held), 2);
            QVERIFY(WaitFor(page, QStringLiteral("$('#albumsStateText').text() === 'loading...' && "
                                                 "!$('#albumsState').hasClass('hidden')")));
            LeaveWebPopup(popup, escape ? QStringLiteral("Escape") : QStringLiteral("closeButton"));
            if (QTest::currentTestFailed())
                return;
            QTRY_VERIFY(m_interior->container->isHidden());
            service.release(held);
        }
        // From here on the lists fail at once.
        service.release("lists" + QByteArray::number(++*round));

        // Opened again, the lists fail.
        QVERIFY(m_interior->Load(QStringLiteral("PopupGroupModelsUpload"), QString()));
        page = m_interior->Page(QStringLiteral("PopupGroupModelsUpload"));
        QVERIFY(WaitFor(page, QStringLiteral("document.body.classList.contains('ready')")));
        Run(page, QStringLiteral("$('#kind1').click()"));
        QVERIFY(WaitFor(page, QStringLiteral("!$('#retryAlbums').hasClass('hidden')")));
        QCOMPARE(Run(page, QStringLiteral("$('#albumsStateText').text()")).toString(),
                 QStringLiteral("获取数据失败，请检查网络后重试。"));
        QCOMPARE(ListedAlbums(page), QStringList());

        // 重试 asks both lists again.
        service.clearRequests();
        Run(page, QStringLiteral("$('#retryAlbums').click()"));
        QTRY_COMPARE(service.requestsTo(lists).size(), 2);
        QVERIFY(WaitFor(page, QStringLiteral("!$('#retryAlbums').hasClass('hidden')")));
        service.clearRoute(lists);
        m_albums.Install();
        m_interior->container->Slot_CloseFrontLevelWidgetsContainer();
    }

    // The chooser closed by ✕, 取消 or Escape while the first page of its album lists is held: once that page
    // has come, nothing more is asked for the closed chooser, though its lists run to further pages.
    void closedChooserAsksNoFurtherPage_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("✕") << "closeButton";
        QTest::newRow("取消") << "cancel";
        QTest::newRow("Escape") << "Escape";
    }
    void closedChooserAsksNoFurtherPage() {
        QFETCH(QString, way);
        QVERIFY(SignInAsBizUser(false));
        // Sales albums over two pages.
        const QList<AlbumServiceRole::Album> albums = m_albums.Albums();
        int sales = int(std::count_if(albums.cbegin(), albums.cend(), [](const AlbumServiceRole::Album& a) {
            return a.user == kUserId && a.types == 2;
        }));
        for (; sales < 60; ++sales)
            m_albums.AddAlbum(kUserId, QStringLiteral("销售集%1").arg(sales), 2);
        m_albums.SetDefaultPageSize(25);
        const QByteArray lists = "/design//album/api/list/" + QByteArray::number(kUserId);
        QVERIFY(m_interior->Load(QStringLiteral("PopupGroupModelsUpload"), QString()));
        WebPopupFrame* popup = m_interior->Popup(QStringLiteral("PopupGroupModelsUpload"));
        QWebEnginePage* page = m_interior->Page(QStringLiteral("PopupGroupModelsUpload"));
        QVERIFY(WaitFor(page, QStringLiteral("document.body.classList.contains('ready')")));
        service.clearRequests();
        service.holdReplies(lists);
        Run(page, QStringLiteral("$('#kind1').click()"));
        QTRY_COMPARE(service.heldCount(), 2);

        if (way == QLatin1String("cancel")) {
            Run(page, QStringLiteral("$('#cancel').click()"));
        } else {
            LeaveWebPopup(popup, way);
            if (QTest::currentTestFailed())
                return;
        }
        QTRY_VERIFY(m_interior->container->isHidden());

        service.releaseHeld();
        // The lists' calls have ended, with whatever they asked.
        QTRY_VERIFY(CallExecutor::Pool().Threads().activeThreadCount() == 0);
        QStringList pages;
        for (const TestService::Request& r : service.requestsTo(lists))
            pages << r.queryItems().value(QStringLiteral("page"));
        QCOMPARE(pages, (QStringList{QStringLiteral("1"), QStringLiteral("1")}));
        m_albums.SetDefaultPageSize(100);
    }

    // ---- A closed popup ----

    // However a popup is closed, it lets its web view go (its page, the page's process and what the engine
    // holds for them); the next request of its key loads its page afresh in a new view, as every request does.
    void closedPopupLetsItsViewGo_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("close button") << "button";
        QTest::newRow("its page's CloseWidget") << "page";
        QTest::newRow("another popup requested") << "other";
    }
    void closedPopupLetsItsViewGo() {
        QFETCH(QString, how);
        PromptRelease prompt;
        const QString key = QStringLiteral("PopupTraderCenter");
        QVERIFY(m_interior->Load(key, QStringLiteral("pay/buy/points")));
        WebPopupFrame* popup = m_interior->Popup(key);
        const QPointer<WebView> view = popup->GetWebView();
        QVERIFY(view);
        if (how == QLatin1String("button")) {
            popup->findChild<My_button*>(QStringLiteral("closeButton"))->EmitClicked();
        } else if (how == QLatin1String("page")) {
            QVERIFY(WaitFor(m_interior->Page(key), QStringLiteral("window.ready === true")));
            // The answer goes to a page that is going: only the close is looked at.
            Run(m_interior->Page(key), QStringLiteral("window.call('CloseWidget'), true"));
            QTRY_VERIFY(m_interior->container->isHidden());
        } else {
            QVERIFY(m_interior->Load(QStringLiteral("PopupUserNoticeMsg"), QString()));
            QVERIFY(popup->isHidden());
        }
        QTRY_VERIFY(!view);
        QVERIFY(!popup->GetWebView());

        m_pages.Clear();
        QVERIFY(m_interior->Load(key, QStringLiteral("pay/buy/record")));
        QVERIFY(popup->GetWebView());
        QTRY_VERIFY(popup->GetWebView()->isVisible());
        QCOMPARE(LastRedirect(), "url=" + Design() + "pay/buy/record");
        QCOMPARE(m_pages.Redirects().last().authorization, "Token  " + Token());
        QCOMPARE(popup->GetCurrentUrl().toEncoded(), Design() + "pay/buy/record");
        m_interior->container->Slot_CloseFrontLevelWidgetsContainer();
    }

    // A window hidden around an open popup (minimised to the tray) is no close: the popup keeps its page.
    void windowHiddenAroundThePopupKeepsItsPage() {
        PromptRelease prompt;
        const QString key = QStringLiteral("PopupCommonWebUi");
        QVERIFY(m_interior->Load(key, QStringLiteral("团队管理|user/biz/members/mine")));
        WebPopupFrame* popup = m_interior->Popup(key);
        const QPointer<WebView> view = popup->GetWebView();
        m_interior->window.hide();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        m_interior->window.show();
        QCoreApplication::processEvents();
        QVERIFY(view);
        QCOMPARE(popup->GetWebView(), view.data());
        QVERIFY(view->isVisible());
        QCOMPARE(popup->GetCurrentUrl().toEncoded(), Design() + "user/biz/members/mine");
        m_interior->container->Slot_CloseFrontLevelWidgetsContainer();
    }

    // A closed popup asked for with arguments it ignores shows the page it showed before, loaded again.
    void closedPopupShownAgainShowsItsPage() {
        PromptRelease prompt;
        const QString key = QStringLiteral("PopupCommonWebUi");
        QVERIFY(m_interior->Load(key, QStringLiteral("团队管理|user/biz/members/mine")));
        WebPopupFrame* popup = m_interior->Popup(key);
        popup->findChild<My_button*>(QStringLiteral("closeButton"))->EmitClicked();
        QTRY_VERIFY(!popup->GetWebView());

        m_pages.Clear();
        QVERIFY(m_interior->Load(key, QStringLiteral("别的标题")));
        QTRY_VERIFY(popup->GetWebView()->isVisible());
        QCOMPARE(popup->findChild<QLabel*>(QStringLiteral("titleLabel"))->text(), QStringLiteral("团队管理"));
        QCOMPARE(LastRedirect(), "url=" + Design() + "user/biz/members/mine");
        QCOMPARE(m_pages.Redirects().last().authorization, "Token  " + Token());
        QCOMPARE(popup->GetCurrentUrl().toEncoded(), Design() + "user/biz/members/mine");
        m_interior->container->Slot_CloseFrontLevelWidgetsContainer();
    }

    // ---- The Generic trade centre ----

    // A menu link opens its design page in the popup, signed in; the menu keeps its own page.
    void genericTradeMenuOpensItsPages() {
        QVERIFY(
            m_generic->Load(QStringLiteral("PopupGenericTraderCenter"), QStringLiteral("pay/buy/points")));
        auto* popup =
            qobject_cast<PopupTraderCenter*>(m_generic->Popup(QStringLiteral("PopupGenericTraderCenter")));
        QVERIFY(popup);
        QCOMPARE(popup->size(), QSize(953, 651));
        QCOMPARE(LastRedirect(), "url=" + Design() + "pay/buy/points");
        MiniMainTradeMenu* menu = popup->GetTradeMenu();
        QTRY_VERIFY(menu->GetWebView() && menu->GetWebView()->isVisible());
        QCOMPARE(menu->geometry().topLeft(), QPoint(0, 45));
        QCOMPARE(popup->GetWebView()->mapTo(popup, QPoint(0, 0)), QPoint(110, 45));
        QWebEnginePage* menuPage = WebPageScript::PageOf(menu->GetWebView());
        const QStringList texts =
            Run(menuPage, QStringLiteral("Array.from(document.querySelectorAll('a')).map(function(a){"
                                         "return a.textContent + '=' + a.getAttribute('href');})"))
                .toStringList();
        QCOMPARE(texts, (QStringList{"积分充值=/pay/buy/points", "充值记录=/pay/buy/record",
                                     "积分提现=/pay/withdraw", "提现记录=/pay/withdraw/record",
                                     "销售记录=/pay/model/sell/record", "购买记录=/pay/model/buy/record"}));

        m_pages.Clear();
        QVERIFY(WebPageScript::LoadThrough(popup->GetWebView(), [&] {
            Run(menuPage, QStringLiteral("document.getElementById('withdraw').click()"));
        }));
        QCOMPARE(m_pages.Redirects().size(), 1);
        QCOMPARE(m_pages.Redirects().first().query, "url=" + Design() + "pay/withdraw");
        QCOMPARE(m_pages.Redirects().first().authorization, "Token  " + Token());
        QCOMPARE(menuPage->url(), QUrl(QStringLiteral("qrc:/webui/innerTradeMenuGeneric.html")));

        // Closed, the trade centre lets the menu's view go with its own; the next request shows both again.
        PromptRelease prompt;
        const QPointer<WebView> menuView = menu->GetWebView();
        popup->findChild<My_button*>(QStringLiteral("closeButton"))->EmitClicked();
        QTRY_VERIFY(!menuView && !popup->GetWebView() && !menu->GetWebView());
        QVERIFY(
            m_generic->Load(QStringLiteral("PopupGenericTraderCenter"), QStringLiteral("pay/buy/points")));
        QTRY_VERIFY(menu->GetWebView() && menu->GetWebView()->isVisible());
        QCOMPARE(WebPageScript::PageOf(menu->GetWebView())->url(),
                 QUrl(QStringLiteral("qrc:/webui/innerTradeMenuGeneric.html")));
        m_generic->container->Slot_CloseFrontLevelWidgetsContainer();
    }

    // ---- The popup's session ----

    // A popup's page goes with the account session the popup was made in: closed while that session lasted,
    // a popup asked for again or shown again after its sign-out, once another sign-in has begun a session
    // with another token, loads nothing, and no request goes out with the new session's token.
    void popupOfAnEndedSessionLoadsNothing_data() {
        QTest::addColumn<bool>("requested");
        QTest::newRow("asked for again") << true;
        QTest::newRow("shown again without a request") << false;
    }
    void popupOfAnEndedSessionLoadsNothing() {
        QFETCH(bool, requested);
        PromptRelease prompt;
        const QString key = QStringLiteral("PopupTraderCenter");
        QVERIFY(m_interior->Load(key, QStringLiteral("pay/buy/points")));
        WebPopupFrame* popup = m_interior->Popup(key);
        popup->findChild<My_button*>(QStringLiteral("closeButton"))->EmitClicked();
        QTRY_VERIFY(!popup->GetWebView());

        auto signInAgain = qScopeGuard([this] { RenewSession(); });
        const QByteArray nextToken = "next-session-token";
        Login_DataDriver::Instance()->Reset();
        QVERIFY(SignInWithToken(nextToken));
        m_pages.Clear();
        bool ok = true;
        QVERIFY(WebPageScript::LoadIn([popup] { return popup->GetWebView(); }, [&] {
            if (requested) {
                m_interior->container->Slot_ShowFormOnFrontLevelByKeyName(key, QStringLiteral("pay/buy/record"));
            } else {
                m_interior->container->show();
                popup->show();
            }
        }, &ok));
        QVERIFY(!ok);
        QVERIFY(!popup->GetWebView()->HasEngine());
        for (const WebPopupServiceRole::Redirect& redirect : m_pages.Redirects())
            QVERIFY2(!redirect.authorization.contains(nextToken), redirect.query.constData());
        m_interior->container->Slot_CloseFrontLevelWidgetsContainer();
    }

    // After every popup has opened its pages signed in, the log holds neither the token nor the header.
    void logKeepsTheTokenOut() {
        const QString log = LogFrom(m_logStart);
        QVERIFY(!log.contains(QString::fromLatin1(Token())));
        QVERIFY(!log.contains(QLatin1String("Authorization"), Qt::CaseInsensitive));
    }
};

QTEST_MAIN(TestWebPopups)
#include "tst_webpopups.moc"
