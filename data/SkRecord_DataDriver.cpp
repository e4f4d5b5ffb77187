/*
 * Turns both public calls into one form POST, with the model flag choosing the field name and the
 * endpoint, and reduces the reply to a bool. The login token is read anew for each call.
 */
#include "SkRecord_DataDriver.h"
#include "EndpointConstants.h"
#include "Login_DataDriver.h"
#include "ReplyBounds.h"
#include "ReplyText.h"
#include "TextHelpers.h"

#include <json/value.h>

bool SkRecord_DataDriver::PostModelRecord(const QString& id, const QString& flag) {
    return ApiPostUseRecord(id, flag, true);
}

bool SkRecord_DataDriver::PostMapsRecord(const QString& id, const QString& flag) {
    return ApiPostUseRecord(id, flag, false);
}

bool SkRecord_DataDriver::ApiPostUseRecord(const QString& id, const QString& flag, bool model) {
    const QString kind = model ? QStringLiteral("model") : QStringLiteral("maps");
    // Both values are encoded so that an & or = inside them can't split the form: id a&b goes out
    // as model=a%26b.
    const QString body =
        kind + QLatin1Char('=') + ::PercentEncode(id) + QStringLiteral("&flag=") + ::PercentEncode(flag);
    const std::string& path = model ? API_SOFT_MODEL_RECORD : API_SOFT_MAPS_RECORD;
    const QString reply =
        PostDesignArgs(QString::fromStdString(path), body, Login_DataDriver::Instance()->GetToken());
    Json::Value root;
    if (!ParseReply(ReplyKind::Fields, QStringLiteral("ApiPostUseRecord"), reply, root))
        return false;
    const int status = ReplyText::IntOf(root, "status");
    return status == 1 || status == 201;
}
