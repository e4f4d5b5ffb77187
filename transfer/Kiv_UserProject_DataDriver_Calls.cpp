// The project, component, file and user calls of the design service that keep no tree.
#include "Kiv_UserProject_DataDriver.h"
#include "EndpointConstants.h"
#include "IF_UiNotifier.h"
#include "LogWriter.h"
#include "Login2_DataDriver.h"
#include "ReplyBounds.h"
#include "ReplyText.h"

#include <QList>
#include <QPair>
#include <QStringList>

#include <json/value.h>

namespace {

using FormPairs = QList<QPair<QString, QString>>;

// A form body in the given order. Keys and values are both percent-encoded, so a title such as
// "x&prj_status=1" stays one value and ordinary text reaches the service unchanged.
QString FormBody(const FormPairs& pairs) {
    QStringList parts;
    parts.reserve(pairs.size());
    // Key and value are encoded before the joining, so the only bare "=" and "&" in the body are
    // the separators. The pairs (title, "a&b") and (prj, "7") give "title=a%26b&prj=7"; no pairs
    // give an empty body.
    for (const auto& pair : pairs)
        parts << DataDriver::PercentEncode(pair.first) + QLatin1Char('=') +
                     DataDriver::PercentEncode(pair.second);
    return parts.join(QLatin1Char('&'));
}

// The fields in key order.
FormPairs PairsOf(const QMap<QString, QString>& fields) {
    FormPairs pairs;
    // QMap iterates by ascending key and holds each key once, so the same fields give the same
    // body whatever order the caller inserted them in.
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it)
        pairs.append({it.key(), it.value()});
    return pairs;
}

QString PathOf(const std::string& base, int id) {
    // The number is put straight after the base, so the base must end with "/": "prj/api/skp/"
    // with id 12 gives "prj/api/skp/12".
    return QString::fromStdString(base) + QString::number(id);
}

QString PathOf(const std::string& base) {
    return QString::fromStdString(base);
}

// True for an HTTP 200 or 201 whose reply parses; otherwise the failure is logged and shown under the
// tasks title.
bool OkOrReported(int status, const QString& reply, const QString& failure) {
    Json::Value json;
    // The reply is parsed only after a good HTTP status. The parsed value is dropped: the caller
    // needs to know that it is readable, not what it holds.
    if (DataDriver::IsHttpOk(status) && ParseReply(ReplyKind::Record, failure, reply, json))
        return true;
    LogWriter::Instance()->Write(failure, 2);
    UiNotify::ShowTaskTip(failure);
    return false;
}

} // namespace

bool Kiv_UserProject_DataDriver::ParseOkReply(ReplyKind kind, const char* call, int status,
                                              const QString& reply, Json::Value& out) {
    // With a bad HTTP status the parse is skipped and out stays as the caller passed it, so out
    // may be read only after true.
    return IsHttpOk(status) && ParseReply(kind, QLatin1String(call), reply, out);
}

bool Kiv_UserProject_DataDriver::ApiCreateProject(const QString& title, const QString& brief,
                                                  int* projectId) {
    const QString body = FormBody({{QStringLiteral("title"), title},
                                   {QStringLiteral("brief"), brief},
                                   {QStringLiteral("prj_status"), QStringLiteral("0")}});
    // -1 is no success code, so a request that ends without setting the status counts as failed.
    int status = -1;
    const QString reply = PostDesign(PathOf(API_PRJ), body, Token(), &status);
    Json::Value json;
    if (!ParseOkReply(ReplyKind::Fields, "ApiCreateProject", status, reply, json)) {
        // The log gets the reply with its secrets redacted; the user's tip names only the call.
        Log(QStringLiteral("操作失败:ApiCreateProject.") + ReplyText::RedactSecrets(reply), 2);
        UiNotify::ShowTaskTip(QStringLiteral("操作失败:ApiCreateProject."));
        return false;
    }
    // Null is allowed for a caller that needs no id. On the failure path above, *projectId keeps
    // its old value.
    if (projectId)
        *projectId = ReplyText::IntOf(json, "id");
    return true;
}

bool Kiv_UserProject_DataDriver::ApiModifyProject(int id, const QString& title, const QString& brief,
                                                  int status) {
    const QString body = FormBody({{QStringLiteral("title"), title},
                                   {QStringLiteral("brief"), brief},
                                   {QStringLiteral("prj_status"), QString::number(status)}});
    // Named http because status is already the project's own state, which goes out as
    // "prj_status". The reply text is ignored here, so HTTP 200 is enough, while
    // ApiModifyProjectField also needs a reply that parses.
    int http = -1;
    PatchDesign(PathOf(API_PRJ, id), body, Token(), &http);
    return IsHttpOk(http);
}

bool Kiv_UserProject_DataDriver::ApiModifyProjectField(int id, const QMap<QString, QString>& fields) {
    int status = -1;
    const QString reply = PatchDesign(PathOf(API_PRJ, id), FormBody(PairsOf(fields)), Token(), &status);
    Json::Value json;
    return ParseOkReply(ReplyKind::Record, "ApiModifyProjectField", status, reply, json);
}

bool Kiv_UserProject_DataDriver::ApiDeleteProject(int id) {
    int status = -1;
    const QString reply = DeleteDesign(PathOf(API_PRJ, id), QString(), Token(), &status);
    // The service tells its result in the reply's own "status", whatever the HTTP status says.
    Json::Value json;
    if (!ParseReply(ReplyKind::Fields, QStringLiteral("ApiDeleteProject"), reply, json))
        return false;
    // HTTP 200 with "status" 404 in the reply is therefore a failure, and HTTP 500 with "status"
    // 200 a success. The kept project is not touched here.
    const int answer = ReplyText::IntOf(json, "status");
    return answer == 200 || answer == 201;
}

bool Kiv_UserProject_DataDriver::ApiCreateComponent(int projectId, int isMain, const QString& title,
                                                    int* componentId) {
    // The "user" field is the id held by Login2_DataDriver, while Token() asks Login_DataDriver.
    const QString body =
        FormBody({{QStringLiteral("is_main"), QString::number(isMain)},
                  {QStringLiteral("title"), title},
                  {QStringLiteral("prj"), QString::number(projectId)},
                  {QStringLiteral("user"), QString::number(Login2_DataDriver::Instance()->GetUserId())}});
    int status = -1;
    const QString reply = PostDesign(PathOf(API_PRJ_COMPONENT), body, Token(), &status);
    Json::Value json;
    if (!ParseOkReply(ReplyKind::Record, "ApiCreateComponent", status, reply, json)) {
        // Both texts go into one arg call, which fills the two places in a single pass. The body
        // is percent-encoded and may hold "%2F"; with two chained calls the second would take that
        // "%2" for its own place and garble the record. Unlike ApiCreateProject, a failure here is
        // logged without a tip.
        Log(QStringLiteral("@ApiCreateComponent,request=%1,ret=%2")
                .arg(body, ReplyText::RedactSecrets(reply)),
            2);
        return false;
    }
    if (componentId)
        *componentId = ReplyText::IntOf(json, "id");
    return true;
}

bool Kiv_UserProject_DataDriver::ApiModifyComponent(int id, int isMain, const QString& title, int projectId,
                                                    int userId) {
    FormPairs pairs{{QStringLiteral("is_main"), QString::number(isMain)},
                    {QStringLiteral("title"), title},
                    {QStringLiteral("prj"), QString::number(projectId)}};
    // A userId of 0 or less leaves "user" out of the form, so the request says nothing about the
    // user instead of sending a 0.
    if (userId > 0)
        pairs.append({QStringLiteral("user"), QString::number(userId)});
    int status = -1;
    PatchDesign(PathOf(API_PRJ_COMPONENT, id), FormBody(pairs), Token(), &status);
    return IsHttpOk(status);
}

bool Kiv_UserProject_DataDriver::ApiModifyComponentFields(int id, int projectId,
                                                          const QMap<QString, QString>& fields) {
    FormPairs pairs{{QStringLiteral("prj"), QString::number(projectId)}};
    // Appending does not merge keys: a "prj" among the fields would be sent a second time, so the
    // project belongs in projectId alone.
    pairs.append(PairsOf(fields));
    int status = -1;
    const QString reply = PatchDesign(PathOf(API_PRJ_COMPONENT, id), FormBody(pairs), Token(), &status);
    Json::Value json;
    return ParseOkReply(ReplyKind::Record, "ApiModifyComponentFields", status, reply, json);
}

bool Kiv_UserProject_DataDriver::ApiGetComponent(int id) {
    int status = -1;
    // The reply is dropped; the call only tells whether the service answered with HTTP 200 or 201
    // for this id.
    GetDesign(PathOf(API_PRJ_COMPONENT, id), QString(), Token(), &status, true);
    return IsHttpOk(status);
}

bool Kiv_UserProject_DataDriver::ApiDeleteComponent(int id) {
    int status = -1;
    DeleteDesign(PathOf(API_PRJ_COMPONENT, id), QString(), Token(), &status);
    // Judged by the HTTP status alone, unlike ApiDeleteProject, which goes by the "status" inside
    // the reply.
    return IsHttpOk(status);
}

bool Kiv_UserProject_DataDriver::ApiModifySkp(int id, const QMap<QString, QString>& fields) {
    int status = -1;
    const QString reply = PatchDesign(PathOf(API_PRJ_SKP, id), FormBody(PairsOf(fields)), Token(), &status);
    // A failure is logged and shown to the user in OkOrReported, so a caller need not show a
    // second tip.
    return OkOrReported(status, reply, QStringLiteral("操作失败:ApiModifySkp"));
}

bool Kiv_UserProject_DataDriver::ApiGetSkp(int id) {
    int status = -1;
    GetDesign(PathOf(API_PRJ_SKP, id), QString(), Token(), &status, true);
    return IsHttpOk(status);
}

bool Kiv_UserProject_DataDriver::ApiDeleteSkp(int id) {
    int status = -1;
    const QString reply = DeleteDesign(PathOf(API_PRJ_SKP, id), QString(), Token(), &status);
    // HTTP 200 is not enough: a reply that does not parse is also reported as a failed deletion.
    return OkOrReported(status, reply, QStringLiteral("操作失败:ApiDeleteSkp"));
}

bool Kiv_UserProject_DataDriver::ApiGetSubUsers(QMap<int, QString>& users) {
    int status = -1;
    const QString reply = GetDesign(PathOf(API_USER_SUB_USERS), QString(), Token(), &status, true);
    Json::Value json;
    if (!ParseOkReply(ReplyKind::List, "ApiGetSubUsers", status, reply, json))
        return false;
    // Cleared only once the reply has parsed, so a failed call leaves the caller's map as it was.
    // A reply that parses but is no array gives an empty map and true; of two users with the same
    // id, the later one stays.
    users.clear();
    if (json.isArray())
        for (const Json::Value& user : json)
            users.insert(ReplyText::IntOf(user, "id"), ReplyText::TextOf(user, "name"));
    return true;
}

bool Kiv_UserProject_DataDriver::ApiIsBizUser(int* status) {
    int http = -1;
    // The path's own "/" follows the base's, as the service has it.
    const QString reply = GetDesign(PathOf(API_USER_IS_BIZ_USER), QString(), Token(), &http, true);
    Json::Value json;
    if (!ParseOkReply(ReplyKind::Fields, "ApiIsBizUser", http, reply, json))
        return false;
    // True means that the question was answered, not that the user is a business user: a reply
    // with "status" 0 gives true and *status 0. The caller must compare *status with 1 itself.
    if (status)
        *status = ReplyText::IntOf(json, "status");
    return true;
}
