#include "WebUI_PageBridge.h"
#include "WebUI_BridgePage.h"

#include <QWebEnginePage>

WebUI_PageBridge::WebUI_PageBridge(QWebEnginePage* page, const IF_WebPages::Hooks* hooks)
    : QObject(page), m_page(page), m_hooks(hooks) {}

QString WebUI_PageBridge::WebUIBridgeCall(QString command) {
    // The signed-in user's token and album actions are for the client's own pages only.
    if (!m_page || !WebUI_BridgePage::IsWebUiUrl(m_page->url()) || !m_hooks || !m_hooks->bridgeCall ||
        command.size() > IF_WebPages::kMaxPageCallLength)
        return QString();
    return m_hooks->bridgeCall(command);
}
