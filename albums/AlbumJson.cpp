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
    qrCodeUrl = ReplyText::TextOf(root, "media_url") + ReplyText::TextOf(root, "qrcode_pic");
    const Json::Value creator = root.isMember("creator") ? root["creator"] : Json::Value();
    creatorId = ReplyText::IntOf(creator, "id");
    creatorName = ReplyText::TextOf(creator, "name");
    return true;
}
