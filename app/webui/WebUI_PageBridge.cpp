#include "WebUI_PageBridge.h"
#include "WebUI_BridgePage.h"
#include "WebUI_DataBridge.h"

#include <QWebEnginePage>

WebUI_PageBridge::WebUI_PageBridge(QWebEnginePage* page) : QObject(page), m_page(page) {}

QString WebUI_PageBridge::WebUIBridgeCall(QString command) {
    // The signed-in user's token and album actions are for the client's own pages only.
    if (!m_page || !WebUI_BridgePage::IsWebUiUrl(m_page->url()))
        return QString();
    return WebUI_DataBridge::Instance()->WebUIBridgeCall(command);
}
