/*
 * Serves the web pages that the client's popups open, plus pages on a second service that try to
 * lead a popup away or back. The Install methods register handlers; those on the design service
 * share one State under a mutex, so setters take effect with the next request. Page() builds the
 * ordinary pages, while Leave() and Framed() build pages whose links, forms, scripts or frames
 * navigate. The second service's handlers carry copies of their target instead. InstallPages()
 * stores the service's base address, so the service has to be listening before it is called.
 */
#include "WebPopupServiceRole.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>
#include <QUrl>

namespace {

using Reply = TestService::Reply;

// Takes a UTF-8 literal and gives UTF-8 fit for HTML text; the detour through QString is there
// because the escaping is a QString function.
QByteArray Escaped(const char* text) {
    return QString::fromUtf8(text).toHtmlEscaped().toUtf8();
}

// The prefix is relative to the design root, without a leading slash, as DesignPath() returns it.
struct PageText {
    const char* prefix;
    const char* title;
    const char* body;
};

// The pages by path prefix under "/design/", the longer of two overlapping prefixes first.
const PageText kPages[] = {
    {"pay/alipay/", "支付宝付款", "请在支付宝中确认付款。"},
    {"pay/buy/points", "积分充值", "选择充值的积分数量，确认后前往付款。"},
    {"pay/", "积分中心", "积分的充值、提现与交易记录。"},
    {"user/biz/members/", "团队管理", "团队成员与他们的权限。"},
    {"model/complate/", "完善模型信息", "补全模型的名称、分类与标签。"},
    {"notice/page/", "用户消息通知", "您暂时没有新的通知。"},
    {"news/page/", "资讯", "本期的设计资讯与活动。"},
};

// The path after "/design/", with the slashes a joined "/" path doubles dropped.
QByteArray DesignPath(const QByteArray& path) {
    // Expects a path that begins with "/design". For "/design//pay/" the cut leaves "//pay/" and
    // the loop then gives "pay/", so both spellings meet the same comparisons.
    QByteArray rest = path.mid(int(qstrlen("/design")));
    while (rest.startsWith('/'))
        rest.remove(0, 1);
    return rest;
}

// How the design site's pages talk to their popup: ParentWidget, which the client puts on the page before
// its scripts, called with a plain command; the answers are kept for the tests.
QByteArray CallScript() {
    // window.call reserves a slot holding null before it asks, and returns the slot's number.
    // Answers thus stay matched to their calls even when they arrive out of order, and null means
    // still waiting. Without a ParentWidget the slot gets an empty string at once.
    return "<script>window.bridgeAtStart=typeof ParentWidget;window.answers=[];window.ready=true;"
           "window.call=function(c){var s=window.answers.length;window.answers.push(null);"
           "if(typeof ParentWidget==='undefined'){window.answers[s]='';return s;}"
           "ParentWidget.WebUIBridgeCall(c,function(a){window.answers[s]=a;});return s;};</script>";
}

// Nothing is escaped here: title must already be HTML-escaped, and head and body are inserted as
// markup.
QByteArray HtmlPage(const QByteArray& title, const QByteArray& head, const QByteArray& body) {
    return "<!DOCTYPE html><html><head><meta charset='utf-8'><title>" + title + "</title>" + head +
           "</head><body><h1>" + title + "</h1>" + body + "</body></html>";
}

} // namespace

// The mutex guards all the fields. Page(), Leave() and Framed() lock it themselves, and it is not
// recursive, so a handler must not hold it when it calls them.
struct WebPopupServiceRole::State {
    QMutex mutex;
    // Ends with a slash, so the page builders append paths such as "pay/buy/record" directly.
    QString design; // this service's "/design/" base
    QList<Redirect> redirects;
    QList<QPair<int, QString>> banners{{1, QStringLiteral("news/page/1")},
                                       {2, QStringLiteral("news/page/2")}};
    QStringList notices; // the user's notices page, newest first; none: "您暂时没有新的通知。"
    // The address Leave() sends the browser to, kept unescaped; each way of leaving encodes it for
    // its own context.
    QByteArray elsewhere;
    // Stored without a trailing slash, because Framed() appends "/frame/" to it.
    QByteArray frameSite;
    std::function<void(const TestService::Request&)> noticesOpened;
    // Switches three things together: the cookie set by the login redirect, the account paragraph
    // on the pages, and their cache header.
    bool accountPages = false;
    int rotates = 0;
    int uncompletes = 0;

    Reply Page(const TestService::Request& request);
    Reply Leave(const TestService::Request& request);
    Reply Framed(const TestService::Request& request);
};

WebPopupServiceRole::WebPopupServiceRole(TestService& service)
    : m_service(service), m_state(std::make_shared<State>()) {}

// The design host appears only in the query, while the link's real host is a different one. A
// check that searches the whole address for the design host would therefore take this link for an
// own page.
QByteArray WebPopupServiceRole::ForeignLink(const QByteArray& designHost) {
    return "http://other.example/?r=" + designHost;
}

void WebPopupServiceRole::SetBanners(const QList<QPair<int, QString>>& banners) {
    QMutexLocker lock(&m_state->mutex);
    m_state->banners = banners;
}

void WebPopupServiceRole::SetNotices(const QStringList& notices) {
    QMutexLocker lock(&m_state->mutex);
    m_state->notices = notices;
}

// The callback runs on the thread that handles the request, before the notices page is built. An
// empty function turns it off.
void WebPopupServiceRole::SetNoticesOpened(std::function<void(const TestService::Request&)> opened) {
    QMutexLocker lock(&m_state->mutex);
    m_state->noticesOpened = std::move(opened);
}

void WebPopupServiceRole::SetAccountPages(bool on) {
    QMutexLocker lock(&m_state->mutex);
    m_state->accountPages = on;
}

void WebPopupServiceRole::SetElsewhere(const QByteArray& address) {
    QMutexLocker lock(&m_state->mutex);
    m_state->elsewhere = address;
}

void WebPopupServiceRole::SetFrameSite(const QByteArray& base) {
    QMutexLocker lock(&m_state->mutex);
    m_state->frameSite = base;
}

// Returns a copy made under the lock, so later requests do not change the caller's list.
QList<WebPopupServiceRole::Redirect> WebPopupServiceRole::Redirects() const {
    QMutexLocker lock(&m_state->mutex);
    return m_state->redirects;
}

int WebPopupServiceRole::RotateCount() const {
    QMutexLocker lock(&m_state->mutex);
    return m_state->rotates;
}

int WebPopupServiceRole::UncompleteCount() const {
    QMutexLocker lock(&m_state->mutex);
    return m_state->uncompletes;
}

// Resets only what was recorded. Banners, notices, addresses, the callback and the account switch
// keep their values.
void WebPopupServiceRole::Clear() {
    QMutexLocker lock(&m_state->mutex);
    m_state->redirects.clear();
    m_state->rotates = 0;
    m_state->uncompletes = 0;
}

void WebPopupServiceRole::InstallPages() {
    const std::shared_ptr<State> state = m_state;
    {
        QMutexLocker lock(&state->mutex);
        // The base contains the port, which is chosen at start() when port 0 was asked for. Links
        // built from it would point nowhere if the service started on another port afterwards.
        state->design = m_service.roleBase(QStringLiteral("design"));
    }
    // Stands for the login step that forwards to the address in "url". The lock covers only the
    // record and the switch; the answer is then made from the request alone.
    m_service.setHandler("/design/login/redirect", [state](const TestService::Request& request) {
        bool accountPages = false;
        {
            QMutexLocker lock(&state->mutex);
            state->redirects << Redirect{request.query, request.header("authorization")};
            accountPages = state->accountPages;
        }
        const QString target = request.queryItems().value(QStringLiteral("url"));
        // The visit is already recorded at this point, so a request without a target counts in
        // Redirects() too.
        if (target.isEmpty())
            return Reply::raw("no url", "text/plain", 400);
        Reply reply = Reply::raw(QByteArray(), "text/html", 302);
        // Location must be plain ASCII, so the target goes through QUrl, which percent-encodes
        // other characters.
        reply.headers << qMakePair(QByteArray("Location"), QUrl(target).toEncoded());
        // Cuts a fixed 7 characters, the word and two spaces, without comparing them: "Token  abc"
        // gives "abc". A missing header gives an empty token, and then no cookie is set.
        const QByteArray token = request.header("authorization").mid(int(qstrlen("Token  ")));
        // The token is percent-encoded because a raw ";" would end the cookie's value; Page()
        // decodes it again. Path=/ makes the browser send the cookie with all the design pages,
        // not only those below the login path.
        if (accountPages && !token.isEmpty())
            reply.headers << qMakePair(QByteArray("Set-Cookie"),
                                       AccountCookie() + '=' + QUrl::toPercentEncoding(QString::fromUtf8(token)) +
                                           "; Path=/");
        return reply;
    });
    // Each page is registered under both spellings of the root, since prefixes are compared with
    // the raw path and "/design//pay/" does not begin with "/design/pay/". The lambda does not
    // capture the page; Page() looks it up again from the request.
    for (const PageText& page : kPages)
        for (const char* root : {"/design/", "/design//"})
            m_service.setPrefixHandler(
                QByteArray(root) + page.prefix,
                [state](const TestService::Request& request) { return state->Page(request); });
    m_service.setPrefixHandler("/design/leave/",
                               [state](const TestService::Request& request) { return state->Leave(request); });
    m_service.setPrefixHandler("/design/framed/",
                               [state](const TestService::Request& request) { return state->Framed(request); });
    // The list is answered in the order given to SetBanners(); "order" is only reported, not
    // sorted by. The first default entry becomes {"order":1,"url":"news/page/1"}.
    m_service.setHandler("/design/banner/api/client/nav", [state](const TestService::Request&) {
        QJsonArray banners;
        QMutexLocker lock(&state->mutex);
        for (const auto& banner : std::as_const(state->banners))
            banners.append(QJsonObject{{"order", banner.first}, {"url", banner.second}});
        return Reply::json(QJsonDocument(banners).toJson(QJsonDocument::Compact));
    });
}

// Adds to the pages the two data calls whose hits RotateCount() and UncompleteCount() report.
// Their figures are fixed and do not follow the counters.
void WebPopupServiceRole::Install() {
    InstallPages();
    const std::shared_ptr<State> state = m_state;
    m_service.setHandler("/design/user/api/rotate", [state](const TestService::Request&) {
        QMutexLocker lock(&state->mutex);
        ++state->rotates;
        return Reply::json("{\"msg_num\":0,\"remain_points\":120}");
    });
    m_service.setHandler("/design/album/api/uncomplate/model/", [state](const TestService::Request&) {
        QMutexLocker lock(&state->mutex);
        ++state->uncompletes;
        return Reply::json("{\"uncomplate\":2}");
    });
}

// The last part of the path chooses how the browser is sent to elsewhere: "/design/leave/meta"
// gives "meta". Each branch uses another mechanism, so navigation handling can be tried against
// each one separately.
TestService::Reply WebPopupServiceRole::State::Leave(const TestService::Request& request) {
    const QByteArray way = DesignPath(request.path).mid(int(qstrlen("leave/")));
    QMutexLocker lock(&mutex);
    const QByteArray to = elsewhere;
    // This form is for HTML attributes only. The header, the query and the script below each start
    // again from the raw address, because HTML entities would not be decoded there.
    const QByteArray quoted = QString::fromUtf8(to).toHtmlEscaped().toUtf8();
    const QByteArray title = Escaped("离开设计网站");
    if (way == "302") {
        Reply reply = Reply::raw(QByteArray(), "text/html", 302);
        reply.headers << qMakePair(QByteArray("Location"), to);
        return reply;
    }
    if (way == "link")
        return Reply::raw(HtmlPage(title, CallScript(),
                                   "<p><a id='leaveLink' href='" + design.toUtf8() + "login/redirect?url=" +
                                       QUrl::toPercentEncoding(QString::fromUtf8(to), ":/") + "'>" +
                                       Escaped("登录后前往") + "</a></p>"),
                          "text/html; charset=utf-8");
    // Here only an image request is redirected away, while the page itself stays where it is.
    if (way == "picture")
        return Reply::raw(HtmlPage(title, CallScript(),
                                   "<p><img id='picture' src='" + design.toUtf8() + "leave/302' alt=''></p>"),
                          "text/html; charset=utf-8");
    if (way == "meta")
        return Reply::raw(HtmlPage(title, CallScript() + "<meta http-equiv='refresh' content='0;url=" + quoted + "'>",
                                   QByteArray()),
                          "text/html; charset=utf-8");
    // Leaves by a POST once the button is pressed, so the request carries a body that a plain link
    // would not.
    if (way == "form")
        return Reply::raw(HtmlPage(title, CallScript(),
                                   "<form method='post' action='" + quoted +
                                       "'><input name='q' value='1'><button id='leaveButton' type='submit'>" +
                                       Escaped("提交") + "</button></form>"),
                          "text/html; charset=utf-8");
    if (way == "replace")
        return Reply::raw(HtmlPage(title, CallScript() + "<script>location.replace(" +
                                              QJsonDocument(QJsonArray{QString::fromUtf8(to)})
                                                  .toJson(QJsonDocument::Compact)
                                                  .mid(1)
                                                  .chopped(1) +
                                              ");</script>",
                                   QByteArray()),
                          "text/html; charset=utf-8");
    return Reply::raw("not found", "text/plain", 404);
}

// Builds a design page around a frame from frameSite. The page has links and a form of its own, so
// its own navigation can be told apart from what the frame starts. The way is passed on unchecked;
// an unknown one gives a 404 inside the frame, while this page still answers 200.
TestService::Reply WebPopupServiceRole::State::Framed(const TestService::Request& request) {
    const QByteArray way = DesignPath(request.path).mid(int(qstrlen("framed/")));
    QMutexLocker lock(&mutex);
    // No page has this exact prefix, so it falls to the general "pay/" entry and opens as a normal
    // page.
    const QByteArray target = design.toUtf8() + "pay/buy/record";
    // Links of the page's own whose click sends the page nowhere.
    const QByteArray deadLinks =
        "<p><a id='blankLink' target='_blank' href='" + target + "'>" + Escaped("新窗口") +
        "</a> <a id='preventedLink' href='" + target + "'>" + Escaped("脚本拦下") +
        "</a> <a id='confirmLink' href='" + target + "' onclick='return confirm(\"" + Escaped("确定离开？") +
        "\")'>" + Escaped("需确认") + "</a> <a id='downloadLink' download href='" + target + "'>" +
        Escaped("下载") + "</a> <a id='hashLink' href='#record'>" + Escaped("本页") +
        "</a> <a id='frameTargetLink' target='inner' href='" + target + "'>" + Escaped("框内") +
        "</a></p><script>document.getElementById('preventedLink').addEventListener('click',"
        "function(e){e.preventDefault();});</script>";
    // Several names here belong together: the frame is called "inner" for frameTargetLink, the
    // empty paragraph "record" is where hashLink jumps, and window.frameReady turns true once the
    // frame reports that it listens.
    const QByteArray body =
        "<p><a id='ownLink' href='" + target + "' style='display:inline-block;width:200px;height:30px'>" +
        Escaped("充值记录") + "</a></p><form method='post' action='" + target +
        "'><input name='q' value='1'><button id='ownButton' type='submit'>" + Escaped("提交") + "</button></form>" +
        deadLinks + "<iframe id='frame' name='inner' src='" + frameSite + "/frame/" + way +
        "' style='display:block;width:320px;height:120px;border:0'></iframe><p id='record'></p>"
        "<script>window.addEventListener('message',function(e){"
        "if(e.data==='frame-ready')window.frameReady=true;});</script>";
    return Reply::raw(HtmlPage(Escaped("积分中心"), CallScript(), body), "text/html; charset=utf-8");
}

// Must be installed on the service whose base was given to SetFrameSite(). The handler holds its
// own copy of target, so it needs neither the State nor this role later.
void WebPopupServiceRole::InstallFrames(TestService& other, const QByteArray& target) {
    other.setPrefixHandler("/frame/", [target](const TestService::Request& request) {
        const QByteArray way = request.path.mid(int(qstrlen("/frame/")));
        // The target is needed in two encodings: HTML-escaped for attributes, and below as a
        // quoted JavaScript string.
        const QByteArray quoted = QString::fromUtf8(target).toHtmlEscaped().toUtf8();
        const QByteArray script =
            QJsonDocument(QJsonArray{QString::fromUtf8(target)}).toJson(QJsonDocument::Compact).mid(1).chopped(1);
        // What the frame does once it hears "go" (or "go <address>", to go there instead) from the page
        // around it, long after both loaded: a navigation a page makes while it loads is the engine's
        // redirect, not a link.
        QByteArray act;
        // The snippets use the variable "to", which the message listener below defines. "form"
        // ignores it and always posts to target. "link", "inside" and "idle" leave act empty, so
        // "go" does nothing there, and the first two wait for a real click.
        if (way == "click")
            act = "var a=document.getElementById('topLink');a.href=to;a.click();";
        else if (way == "top")
            act = "top.location.href=to;";
        else if (way == "open")
            act = "window.open(to,'_top');";
        else if (way == "form")
            act = "document.forms[0].submit();";
        else if (way == "replace")
            act = "top.location.replace(to);";
        else if (way == "self")
            act = "location.href=to;";
        else if (way != "link" && way != "inside" && way != "idle")
            return Reply::raw("not found", "text/plain", 404);
        QByteArray body;
        // The link covers 320 by 120 pixels, the size Framed() gives the frame, so a click
        // anywhere in the frame hits it. Its target "_top" moves the outer page.
        if (way == "link" || way == "click")
            body += "<a id='topLink' target='_top' href='" + quoted +
                    "' style='position:absolute;left:0;top:0;width:320px;height:120px'>" + Escaped("广告") + "</a>";
        // The same surface without a target attribute, so a click moves only the frame and the
        // outer page stays.
        if (way == "inside")
            body += "<a id='frameLink' href='" + quoted +
                    "' style='position:absolute;left:0;top:0;width:320px;height:120px'>" + Escaped("广告") + "</a>";
        if (way == "form")
            body += "<form target='_top' method='post' action='" + quoted +
                    "'><input name='album' value='1'><input name='action' value='delete'></form>";
        body += "<script>window.addEventListener('message',function(e){if(typeof e.data==='string'&&"
                "(e.data==='go'||e.data.indexOf('go ')===0)){var to=e.data.length>3?e.data.slice(3):" +
                script + ";" + act + "}});parent.postMessage('frame-ready','*');</script>";
        return Reply::raw("<!DOCTYPE html><html><head><meta charset='utf-8'></head><body style='margin:0'>" + body +
                              "</body></html>",
                          "text/html; charset=utf-8");
    });
}

// Sets up the landing page that tells what a page on another site can reach of the popup. The
// channel script is served from the same service, so the page needs no other source for it.
void WebPopupServiceRole::InstallElsewhere(TestService& other, const QByteArray& channelScript) {
    other.setHandler("/qwebchannel.js", [channelScript](const TestService::Request&) {
        return Reply::raw(channelScript, "application/javascript");
    });
    other.setHandler(LandingPath(), [](const TestService::Request&) {
        // Tries a ParentWidget on the window first, then one offered over the web channel. Both
        // commands are sent and done turns true at the second answer; "no object" or "no channel"
        // ends the search at once. If a command is never answered, done stays false, so a waiting
        // test needs a time limit. The library's script tag must come first, because QWebChannel
        // has to exist when this code runs.
        const QByteArray script =
            "<script src='/qwebchannel.js'></script><script>"
            "window.found=typeof window.ParentWidget;window.answers=[];window.done=false;"
            "function ask(popup){['RefreshBonusPoints','CloseWidget'].forEach(function(c){"
            "popup.WebUIBridgeCall(c,function(a){window.answers.push(a);"
            "if(window.answers.length===2)window.done=true;});});}"
            "if(window.ParentWidget){ask(window.ParentWidget);}"
            "else if(window.qt&&qt.webChannelTransport&&window.QWebChannel){"
            "new QWebChannel(qt.webChannelTransport,function(ch){"
            "if(ch.objects.ParentWidget){ask(ch.objects.ParentWidget);}"
            "else{window.answers.push('no object');window.done=true;}});}"
            "else{window.answers.push('no channel');window.done=true;}</script>";
        return Reply::raw(HtmlPage(Escaped("别处"), script, QByteArray()), "text/html; charset=utf-8");
    });
}

// The counterpart of Leave(): pages on the other service that lead to target by a redirect, link,
// form, refresh or script, chosen by the end of the path.
void WebPopupServiceRole::InstallWaysBack(TestService& other, const QByteArray& target) {
    other.setPrefixHandler("/back/", [target](const TestService::Request& request) {
        const QByteArray way = request.path.mid(int(qstrlen("/back/")));
        const QByteArray quoted = QString::fromUtf8(target).toHtmlEscaped().toUtf8();
        const QByteArray title = Escaped("别处");
        if (way == "302") {
            Reply reply = Reply::raw(QByteArray(), "text/html", 302);
            reply.headers << qMakePair(QByteArray("Location"), target);
            return reply;
        }
        // Each way fills just one of the two: the refresh and the script act from the head as the
        // page loads, while the link and the form wait in the body for a click.
        QByteArray head;
        QByteArray body;
        if (way == "link")
            body = "<p><a id='backLink' href='" + quoted + "'>" + Escaped("去看看") + "</a></p>";
        else if (way == "form")
            body = "<form method='post' action='" + quoted + "'><input name='item' value='42'>" +
                   "<button id='backButton' type='submit'>" + Escaped("提交") + "</button></form>";
        else if (way == "meta")
            head = "<meta http-equiv='refresh' content='0;url=" + quoted + "'>";
        else if (way == "replace")
            head = "<script>location.replace(" +
                   QJsonDocument(QJsonArray{QString::fromUtf8(target)}).toJson(QJsonDocument::Compact).mid(1).chopped(1) +
                   ");</script>";
        else
            return Reply::raw("not found", "text/plain", 404);
        return Reply::raw(HtmlPage(title, head + "<script>window.ready=true;</script>", body),
                          "text/html; charset=utf-8");
    });
}

// Builds one of the kPages pages, with links, popup buttons, notices and the account according to
// the path and the current settings.
TestService::Reply WebPopupServiceRole::State::Page(const TestService::Request& request) {
    const QByteArray path = DesignPath(request.path);
    const PageText* text = nullptr;
    // The first match wins, so "pay/alipay/checkout" has to meet "pay/alipay/" before the general
    // "pay/".
    for (const PageText& page : kPages) {
        if (path.startsWith(page.prefix)) {
            text = &page;
            break;
        }
    }
    if (!text)
        return Reply::raw("not found", "text/plain", 404);
    if (path.startsWith("notice/page/")) {
        std::function<void(const TestService::Request&)> opened;
        {
            QMutexLocker lock(&mutex);
            // The callback is copied under the lock but called without it, since it may use this
            // role's setters, which lock the same mutex and would otherwise deadlock. It runs
            // before the lock below, so notices it sets already appear in this answer.
            opened = noticesOpened;
        }
        if (opened)
            opened(request);
    }
    QMutexLocker lock(&mutex);
    const QByteArray base = design.toUtf8();
    const QByteArray foreign = ForeignLink(QUrl(design).host().toUtf8());
    QByteArray links;
    // An exact comparison, unlike the news branch: a longer path below "pay/buy/points" gets the
    // default link instead of these three.
    if (path == "pay/buy/points")
        links = "<p><a id='designLink' href='" + base +
                "pay/buy/record'>充值记录</a></p>"
                "<p><a id='foreignLink' href='" +
                foreign +
                "'>其他网站</a></p>"
                "<p><a id='alipayLink' href='" +
                base + "pay/alipay/checkout'>去支付宝付款</a></p>";
    else if (path.startsWith("news/page/"))
        links = "<p><a id='foreignLink' href='" + foreign + "'>阅读全文</a></p>";
    else
        links = "<p><a id='designLink' href='" + base + "pay/buy/points'>积分中心</a></p>";
    // The popups' pages can ask their popup to close, and those of the popups that refresh the points (the
    // trade centres, the team page) to refresh them; news pages have no popup.
    const bool points = !path.startsWith("notice/page/") && !path.startsWith("model/complate/");
    // News pages get no buttons, the notices and model pages only the closing one, and the others
    // both.
    const QByteArray buttons =
        path.startsWith("news/page/")
            ? QByteArray()
            : "<p>" +
                  (points ? QByteArray("<button id='pointsButton' "
                                       "onclick=\"window.call('RefreshBonusPoints')\">刷新积分</button>")
                          : QByteArray()) +
                  "<button id='closeButton' onclick=\"window.call('CloseWidget')\">关闭</button></p>";
    // The notices page lists the user's notices, when there are any, in place of its empty text.
    QByteArray body = "<p>" + Escaped(text->body) + "</p>";
    // With an empty list the page keeps its sentence from kPages, and no element with the id
    // "notices" exists.
    if (path.startsWith("notice/page/") && !notices.isEmpty()) {
        body = "<ul id='notices'>";
        for (const QString& notice : std::as_const(notices))
            body += "<li>" + notice.toHtmlEscaped().toUtf8() + "</li>";
        body += "</ul>";
    }
    // The account the site keeps by its cookie.
    QByteArray account;
    if (accountPages) {
        // Cookies arrive as "a=1; b=2", so each part is trimmed before its name is compared. If
        // the account cookie occurs twice, the last one counts.
        for (const QByteArray& cookie : request.header("cookie").split(';'))
            if (cookie.trimmed().startsWith(AccountCookie() + '='))
                account = QByteArray::fromPercentEncoding(cookie.trimmed().mid(AccountCookie().size() + 1));
        // The paragraph is written even without a cookie, so an empty one means that no account is
        // known.
        body += "<p id='account'>" + QString::fromUtf8(account).toHtmlEscaped().toUtf8() + "</p>";
    }
    const QByteArray html = "<!DOCTYPE html><html><head><meta charset='utf-8'><title>" + Escaped(text->title) +
                            "</title>" + CallScript() +
                            "<style>body{font-family:sans-serif;margin:24px;color:#333}h1{font-size:20px}"
                            "button{margin-right:8px}</style></head><body><h1>" +
                            Escaped(text->title) + "</h1>" + body + links + buttons + "</body></html>";
    Reply reply = Reply::raw(html, "text/html; charset=utf-8");
    // Lets the browser reuse the page for 600 seconds, or ten minutes. After a change of account
    // it may therefore still show the earlier account's page unless its cache is cleared or
    // bypassed.
    if (accountPages)
        reply.headers << qMakePair(QByteArray("Cache-Control"), QByteArray("private, max-age=600"));
    return reply;
}
