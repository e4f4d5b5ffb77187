#include "AlbumJson.h"
#include "JsonParse.h"
#include "ReplyText.h"

#include <json/value.h>

bool AlbumJson::Parse(const QString& albumJson) {
    Json::Value root;
    if (!ParseJsonText(albumJson, root) || !root.isObject())
        return false;
    id = ReplyText::IntOf(root, "id");
    title = ReplyText::TextOf(root, "title");
    brief = ReplyText::TextOf(root, "brief");
    tagsName = ReplyText::TextOf(root, "tags_name");
    // The media address alone is no picture: an album without a QR code has no address for one.
    const QString qrPicture = ReplyText::TextOf(root, "qrcode_pic");
    qrCodeUrl = qrPicture.isEmpty() ? QString() : ReplyText::TextOf(root, "media_url") + qrPicture;
    const Json::Value creator = root.isMember("creator") ? root["creator"] : Json::Value();
    creatorId = ReplyText::IntOf(creator, "id");
    creatorName = ReplyText::TextOf(creator, "name");
    return true;
}
