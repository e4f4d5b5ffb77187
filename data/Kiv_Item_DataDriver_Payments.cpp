// The user's counters, the pay check and purchase before a download, the signed download permission and
// the purchase count.
#include "AllDataDriverManager.h"
#include "EndpointConstants.h"
#include "Kiv_Item_DataDriver.h"
#include "Login2_DataDriver.h"
#include "Md5.h"
#include "ReplyBounds.h"
#include "ReplyText.h"

#include <QDateTime>
#include <QStringList>

#include <json/value.h>

namespace {

// The pattern with "%1" to "%4" replaced by the values in one pass, so a value that itself holds "%2"
// stays as it is.
QString SignatureText(const QString& pattern, const QStringList& values) {
    // One pass over the pattern: with values {"7", "a%1"}, "%1-%2" becomes "7-a%1", because text
    // already appended to out is not scanned again.
    QString out;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('%') && i + 1 < pattern.size()) {
            // digitValue() gives -1 for a character that is not a digit, so the range test below
            // turns down "%x" and "%0" as well as a number past the end of the list.
            const int n = pattern.at(i + 1).digitValue();
            if (n >= 1 && n <= values.size()) {
                out += values.at(n - 1);
                // Steps over the digit; the loop's own ++i then passes the percent sign.
                ++i;
                continue;
            }
        }
        // Ordinary characters land here, and so does a percent sign that starts no usable
        // placeholder, including one at the very end of the pattern.
        out += c;
    }
    return out;
}

} // namespace

// out is assigned only after the HTTP status and the parse have both passed, so on false it keeps
// what the caller had in it. The root's JSON type is not checked here.
bool Kiv_Item_DataDriver::ClientApiGetMyModelsStates(Json::Value& out) {
    int http = 0;
    const QString reply = GetDesignWithToken(QString::fromStdString(API_MODEL_STATS_MINE), QString(), &http);
    Json::Value root;
    // The status is tested first, so the body of a failed exchange is not parsed.
    if (!IsHttpOk(http) ||
        !ParseReply(ReplyKind::Fields, QStringLiteral("ClientApiGetMyModelsStates"), reply, root)) {
        LogFailure("ClientApiGetMyModelsStates", 0);
        return false;
    }
    out = root;
    return true;
}

bool Kiv_Item_DataDriver::ClientApiGetUnreadMessage() {
    int http = 0;
    const QString reply = GetDesignWithToken(QString::fromStdString(API_USER_ROTATE), QString(), &http);
    Json::Value root;
    if (!IsHttpOk(http) || !ParseObject(ReplyKind::Fields, "ClientApiGetUnreadMessage", reply, root)) {
        LogFailure("ClientApiGetUnreadMessage", 0);
        return false;
    }
    const QString group = QStringLiteral("ClientApiGetUnreadMessage");
    // Counters are stored as decimal text and held at zero or above: a "msg_num" of -3 is stored
    // as "0". A failed request returns earlier and leaves the stored values alone.
    SetString(group, QStringLiteral("MsgNum"), QString::number(qMax(0, ReplyText::IntOf(root, "msg_num"))));
    SetString(group, QStringLiteral("RemainPoints"),
              QString::number(qMax(0, ReplyText::IntOf(root, "remain_points"))));
    return true;
}

// Shared by the pay check and the purchase; the model id is appended straight to path. True means
// only that a reply was read: the service's verdict is in flag and detail, which stay untouched on
// false.
bool Kiv_Item_DataDriver::ReadPay(const std::string& path, int modelId, int& flag, QString& detail,
                                  const char* operation) {
    int http = 0;
    const QString reply =
        GetDesignWithToken(QString::fromStdString(path) + QString::number(modelId), QString(), &http);
    Json::Value root;
    if (!IsHttpOk(http) || !ParseObject(ReplyKind::Fields, operation, reply, root)) {
        LogFailure(operation, 0);
        return false;
    }
    flag = ReplyText::IntOf(root, "flag");
    detail = ReplyText::TextOf(root, "detail");
    return true;
}

bool Kiv_Item_DataDriver::ClientApiDownloadModelCheckPay(int modelId, int& flag, QString& detail) {
    return ReadPay(API_PAY_CHECK_MODEL, modelId, flag, detail, "ClientApiDownloadModelCheckPay");
}

bool Kiv_Item_DataDriver::ClientApiDownloadModelBuyPay(int modelId, int& flag, QString& detail) {
    // A GET, as the service takes purchases.
    if (!ReadPay(API_PAY_BUY_MODEL, modelId, flag, detail, "ClientApiDownloadModelBuyPay"))
        return false;
    // The points shown change with a purchase: the general poll (unread notices and points, code 101) runs
    // at the dispatcher's next tick instead of at the end of its countdown.
    AllDataDriverManager* dispatcher = AllDataDriverManager::Instance();
    // Both calls follow any readable reply, whatever flag holds, so a true result still needs flag
    // looked at by the caller.
    dispatcher->slot_setRequestArgs(101, {{QStringLiteral("sleep"), QStringLiteral("0")}});
    dispatcher->slot_data_refresh_request_from_ui(101, false);
    return true;
}

bool Kiv_Item_DataDriver::ApiModelDownload(int modelId, QString& message, QString& amount) {
    const Login2_DataDriver* account = Login2_DataDriver::Instance();
    // The list order fixes the placeholders: %1 model id, %2 user id, %3 nickname, %4 the
    // signature word.
    const QString signature = SignatureText(
        QString::fromStdString(EndpointConstants::DownloadSignaturePattern()),
        {QString::number(modelId), QString::number(account->GetUserId()), account->GetNickName(),
         QString::fromStdString(EndpointConstants::DownloadSignatureWord())});
    // Local time down to the millisecond, without separators: 14:07:09.045 ends the text as
    // "140709045".
    const QString time = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmsszzz"));
    // arg() binds to the first literal only, so the token and the time are joined on afterwards
    // and never searched for placeholders.
    const QString query =
        QStringLiteral("modelId=%1&userId=%2&token=").arg(modelId).arg(account->GetUserId()) +
        PercentEncode(Md5OfTextUtf8(signature)) + QStringLiteral("&from=2&time=") + time;
    Json::Value root;
    if (!ParseObject(ReplyKind::Fields, "ApiModelDownload",
                     GetApi(QString::fromStdString(OLD_API_MODEL_DOWNLOAD), query), root))
        return false;
    // Set before "success" is looked at, so a refusal also hands its text to the caller.
    message = ReplyText::TextOf(root, "errMsg");
    // Without an "amount" in the reply the caller's value stands.
    if (ReplyText::Has(root, "amount"))
        amount = ReplyText::TextOf(root, "amount");
    return ReplyText::BoolOf(root, "success");
}

bool Kiv_Item_DataDriver::ApiAddBuyCount(int modelId) {
    Json::Value root;
    // True needs both a parsed object and its "success"; the && keeps root from being read after a
    // failed parse.
    return ParseObject(ReplyKind::Fields, "ApiAddBuyCount",
                       PostApi(OLD_API_ADD_BUY_COUNT, QStringLiteral("modelId=%1").arg(modelId)), root) &&
           ReplyText::BoolOf(root, "success");
}
