#include "WebPopupServiceRole.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>
#include <QUrl>

namespace {

using Reply = TestService::Reply;

QByteArray Escaped(const char* text) {
    return QString::fromUtf8(text).toHtmlEscaped().toUtf8();
}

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
    QByteArray rest = path.mid(int(qstrlen("/design")));
    while (rest.startsWith('/'))
        rest.remove(0, 1);
    return rest;
}

} // namespace

struct WebPopupServiceRole::State {
    QMutex mutex;
    QString design; // this service's "/design/" base
    QList<Redirect> redirects;
    QList<QPair<int, QString>> banners{{1, QStringLiteral("news/page/1")},
                                       {2, QStringLiteral("news/page/2")}};
    QByteArray channelScript;
    QStringList notices; // the user's notices page, newest first; none: "您暂时没有新的通知。"
    int rotates = 0;
    int uncompletes = 0;

    Reply Page(const TestService::Request& request);
};

WebPopupServiceRole::WebPopupServiceRole(TestService& service)
    : m_service(service), m_state(std::make_shared<State>()) {}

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

void WebPopupServiceRole::SetChannelScript(const QByteArray& script) {
    QMutexLocker lock(&m_state->mutex);
    m_state->channelScript = script;
}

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
        state->design = m_service.roleBase(QStringLiteral("design"));
    }
    m_service.setHandler("/design/login/redirect", [state](const TestService::Request& request) {
        {
            QMutexLocker lock(&state->mutex);
            state->redirects << Redirect{request.query, request.header("authorization")};
        }
        const QString target = request.queryItems().value(QStringLiteral("url"));
        if (target.isEmpty())
            return Reply::raw("no url", "text/plain", 400);
        Reply reply = Reply::raw(QByteArray(), "text/html", 302);
        reply.headers << qMakePair(QByteArray("Location"), QUrl(target).toEncoded());
        return reply;
    });
    for (const PageText& page : kPages)
        for (const char* root : {"/design/", "/design//"})
            m_service.setPrefixHandler(
                QByteArray(root) + page.prefix,
                [state](const TestService::Request& request) { return state->Page(request); });
    m_service.setHandler("/design/static/qwebchannel.js", [state](const TestService::Request&) {
        QMutexLocker lock(&state->mutex);
        return state->channelScript.isEmpty() ? Reply::raw("not found", "text/plain", 404)
                                              : Reply::raw(state->channelScript, "application/javascript");
    });
    m_service.setHandler("/design/banner/api/client/nav", [state](const TestService::Request&) {
        QJsonArray banners;
        QMutexLocker lock(&state->mutex);
        for (const auto& banner : std::as_const(state->banners))
            banners.append(QJsonObject{{"order", banner.first}, {"url", banner.second}});
        return Reply::json(QJsonDocument(banners).toJson(QJsonDocument::Compact));
    });
}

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

TestService::Reply WebPopupServiceRole::State::Page(const TestService::Request& request) {
    const QByteArray path = DesignPath(request.path);
    const PageText* text = nullptr;
    for (const PageText& page : kPages) {
        if (path.startsWith(page.prefix)) {
            text = &page;
            break;
        }
    }
    if (!text)
        return Reply::raw("not found", "text/plain", 404);
    QMutexLocker lock(&mutex);
    const QByteArray base = design.toUtf8();
    const QByteArray foreign = ForeignLink(QUrl(design).host().toUtf8());
    QByteArray links;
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
    // The popups' pages can ask their popup to refresh the points or to close; news pages have no popup.
    const QByteArray buttons =
        path.startsWith("news/page/")
            ? QByteArray()
            : QByteArray("<p><button id='pointsButton' "
                         "onclick=\"window.call('RefreshBonusPoints')\">刷新积分</button>"
                         "<button id='closeButton' onclick=\"window.call('CloseWidget')\">关闭</button></p>");
    const QByteArray channel = channelScript.isEmpty()
                                   ? QByteArray()
                                   : QByteArray("<script src='/design/static/qwebchannel.js'></script>");
    // The notices page lists the user's notices, when there are any, in place of its empty text.
    QByteArray body = "<p>" + Escaped(text->body) + "</p>";
    if (path.startsWith("notice/page/") && !notices.isEmpty()) {
        body = "<ul id='notices'>";
        for (const QString& notice : std::as_const(notices))
            body += "<li>" + notice.toHtmlEscaped().toUtf8() + "</li>";
        body += "</ul>";
    }
    const QByteArray html =
        "<!DOCTYPE html><html><head><meta charset='utf-8'><title>" + Escaped(text->title) + "</title>" +
        channel +
        "<script>window.answers=[];window.ready=false;"
        "window.call=function(c){var s=window.answers.length;window.answers.push(null);"
        "if(!window.parentWidget){window.answers[s]='';return s;}"
        "window.parentWidget.WebUIBridgeCall(c,function(a){window.answers[s]=a;});return s;};"
        "if(window.qt&&window.QWebChannel){new QWebChannel(qt.webChannelTransport,function(ch){"
        "window.parentWidget=ch.objects.ParentWidget;window.clientData=ch.objects.ClientDataBrige;"
        "window.ready=true;});}else{window.ready=true;}</script>"
        "<style>body{font-family:sans-serif;margin:24px;color:#333}h1{font-size:20px}"
        "button{margin-right:8px}</style></head><body><h1>" +
        Escaped(text->title) + "</h1>" + body + links + buttons + "</body></html>";
    return Reply::raw(html, "text/html; charset=utf-8");
}
