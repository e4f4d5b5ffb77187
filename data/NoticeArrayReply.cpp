/*
 * Fetches a design-service path with the current token and accepts the reply only as a JSON array.
 */
#include "NoticeArrayReply.h"
#include "DataDriver.h"
#include "Login_DataDriver.h"
#include "ReplyBounds.h"
#include "ReplyText.h"

#include <json/value.h>

bool GetNoticeArray(DataDriver& driver, const std::string& path, bool formatJson, Json::Value& array) {
    int status = 0;
    const QString reply = driver.GetDesign(QString::fromStdString(path), QString(),
                                           Login_DataDriver::Instance()->GetToken(), &status, formatJson);
    Json::Value root;
    // Parsing, HTTP status and array type must all hold; otherwise the caller's array stays
    // untouched.
    if (!ParseReply(ReplyKind::List, QString::fromStdString(path), reply, root) ||
        !DataDriver::IsHttpOk(status) || !root.isArray())
        return false;
    // Swapping hands the elements over without copying them.
    array.swap(root);
    return true;
}
