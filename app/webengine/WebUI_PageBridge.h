#pragma once

#include "IF_WebPages.h"

#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QString>

class QWebEnginePage;

// The data bridge as one web page sees it ("ClientDataBrige" on the page's web channel): it passes each
// command to the client's data bridge while the page shows one of the client's own pages under
// "qrc:/webui/", and answers "" without a call of any kind while the page is anywhere else or the command
// is longer than IF_WebPages::kMaxPageCallLength. The answer reaches the page in the web channel's callback
// when it comes: the call returns at once, and the channel answers once the future has its text.
class WebUI_PageBridge : public QObject {
    Q_OBJECT
public:
    // The hooks outlive the bridge. session: the account session the page's view was made for, whose
    // commands the data bridge answers.
    WebUI_PageBridge(QWebEnginePage* page, const IF_WebPages::Hooks* hooks, quint64 session);

public slots:
    QFuture<QString> WebUIBridgeCall(QString command);

private:
    QPointer<QWebEnginePage> m_page;
    const IF_WebPages::Hooks* m_hooks = nullptr;
    quint64 m_session = 0;
};
