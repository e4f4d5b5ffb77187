#include "WebUI_PageBridge.h"
#include "WebUI_BridgePage.h"

#include <QPromise>
#include <QWebEnginePage>

#include <memory>

WebUI_PageBridge::WebUI_PageBridge(QWebEnginePage* page, const IF_WebPages::Hooks* hooks, quint64 session)
    : QObject(page), m_page(page), m_hooks(hooks), m_session(session) {}

QFuture<QString> WebUI_PageBridge::WebUIBridgeCall(QString command) {
    auto promise = std::make_shared<QPromise<QString>>();
    promise->start();
    QFuture<QString> answer = promise->future();
    const auto answered = [promise](const QString& text) {
        promise->addResult(text);
        promise->finish();
    };
    // The signed-in user's token and album actions are for the client's own pages only.
    if (!m_page || !WebUI_BridgePage::IsWebUiUrl(m_page->url()) || !m_hooks || !m_hooks->bridgeCall ||
        command.size() > IF_WebPages::kMaxPageCallLength) {
        answered(QString());
        return answer;
    }
    // An answer dropped with this bridge cancels the future: the channel, gone with the page, sends nothing.
    m_hooks->bridgeCall(this, m_session, command, answered);
    return answer;
}
