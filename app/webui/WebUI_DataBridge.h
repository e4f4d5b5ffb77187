#pragma once

#include "VoskMibSingleton.h"

#include <QObject>
#include <QString>

#include <functional>

// What the client's own web pages (under "qrc:/webui/") may ask of the client: the signed-in user, the
// user's album lists, creating an album, uploading into one and collecting the chosen model. A JSON command
// in, text out; the driver calls run on the service-call pool, so the page's answer comes when the service
// has answered and the GUI thread never waits for it. The page shows its own wait over what it asked for
// (no loading mask lies over the popup, whose own 返回, 取消 and ✕ stay free), and the upload and collect
// commands come after the popup has closed.
//
// Pages never reach this object itself: each page of a bridge view gets its own WebUI_PageBridge, which
// answers only while the page is one of the client's (see WebUI_BridgePage).
class WebUI_DataBridge : public QObject, public VoskMibSingleton<WebUI_DataBridge> {
    Q_OBJECT
public:
    // {"cmd": ...} as UTF-8 JSON text. "GetLoginUserInfo" and "GetUserAlbumNameList" answer indented JSON
    // (a list that failed is null there),
    // "UserCreateNewAlbum" the new album's id in decimal ("0" when it failed); everything else, text that
    // is not a JSON object and an unknown or missing "cmd" answer "". The answer goes to answered(text) on
    // the GUI thread, at once or when the service has answered, unless the receiver (the page's side of the
    // bridge) is gone by then. GUI thread.
    //
    // session: the serial of the account session the page was made in (AccountSession). The command is that
    // session's work: its user and token, its calls; a page of a session that has ended acts for nobody and
    // is answered "", and a page of no session gets no account's user or token.
    void WebUIBridgeCall(QObject* receiver, quint64 session, QString command,
                         std::function<void(const QString& answer)> answered);

private:
    friend class VoskMibSingleton<WebUI_DataBridge>;
    WebUI_DataBridge() = default;
};
