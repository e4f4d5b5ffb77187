#pragma once

#include "VoskMibSingleton.h"

#include <QObject>
#include <QString>

// What the client's own web pages (under "qrc:/webui/") may ask of the client: the signed-in user, the
// user's album lists, creating an album, uploading into one and collecting the chosen model. A JSON command
// in, text out; the driver calls run synchronously on the GUI thread while the loading mask shows.
//
// Pages never reach this object itself: each page of a bridge view gets its own WebUI_PageBridge, which
// answers only while the page is one of the client's (see WebUI_BridgePage).
class WebUI_DataBridge : public QObject, public VoskMibSingleton<WebUI_DataBridge> {
    Q_OBJECT
public slots:
    // {"cmd": ...} as UTF-8 JSON text. "GetLoginUserInfo" and "GetUserAlbumNameList" answer indented JSON,
    // "UserCreateNewAlbum" the new album's id in decimal ("0" when it failed); everything else, text that
    // is not a JSON object and an unknown or missing "cmd" answer "".
    QString WebUIBridgeCall(QString command);

private:
    friend class VoskMibSingleton<WebUI_DataBridge>;
    WebUI_DataBridge() = default;
};
