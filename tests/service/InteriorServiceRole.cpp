/*
 * Plays a small design service from memory: a request is matched to a user by its token, its path
 * is cut into segments, and those segments choose between purchase checks, the poll, tags and the
 * user's own models. The routes and the copies of the role share one State, guarded by one mutex.
 * Handle takes that mutex once and keeps it while the route helpers run, so the helpers must not
 * lock it themselves. The methods that fill or query the state lock it for each call, so points or
 * models can be changed between requests.
 */
#include "InteriorServiceRole.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>

namespace {

using Reply = TestService::Reply;
using Request = TestService::Request;

constexpr int kMinePageSize = 140; // as the client pages every model list

// An array keeps its form; any other value goes through toObject, so a plain number or string
// would be sent as an empty object.
Reply Json(const QJsonValue& value, int status = 200) {
    const QJsonDocument document = value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject());
    return Reply::json(document.toJson(QJsonDocument::Compact), status);
}

Reply Detail(int status, const QString& text) {
    return Json(QJsonObject{{QStringLiteral("detail"), text}}, status);
}

// The segments after "/design", empty ones dropped.
QStringList Segments(const QByteArray& path) {
    // Decoding comes before splitting, so an encoded slash separates segments too. Dropping empty
    // parts makes both slash forms alike: "/design//pay/api/buy/model/7" gives pay, api, buy,
    // model, 7, with the id at index 4.
    QString text = QString::fromUtf8(QByteArray::fromPercentEncoding(path));
    if (text.startsWith(QLatin1String("/design")))
        text = text.mid(7);
    return text.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

QJsonArray TagArray(const QList<QPair<int, QString>>& tags) {
    QJsonArray array;
    for (const auto& tag : tags)
        array.append(QJsonObject{{QStringLiteral("id"), tag.first}, {QStringLiteral("name"), tag.second}});
    return array;
}

} // namespace

// users maps a token to an id, and the per-user maps are keyed by that id; a user missing from
// points or unread reads as 0. Model ids key models and fill the bought sets.
struct InteriorServiceRole::State {
    mutable QMutex mutex;
    QMap<QString, int> users; // token -> user id
    QMap<int, int> points;    // user -> points
    QMap<int, int> unread;    // user -> unread notices
    QMap<int, Model> models;
    QMap<int, QSet<int>> bought; // user -> model ids
    QList<QPair<int, QString>> hotTags;
    QMap<int, QList<QPair<int, QString>>> userTags;

    // The token of an "Authorization" header ("Token  <token>").
    static QString TokenOf(const QByteArray& authorization) {
        // "Token  abc" and a bare "abc" both give abc. An empty header gives an empty token, which
        // Handle refuses unless a user was registered with one.
        QByteArray auth = authorization.trimmed();
        if (auth.startsWith("Token"))
            auth = auth.mid(5).trimmed();
        return QString::fromUtf8(auth);
    }

    // The lock spans the whole request, so a purchase's look at the points and their deduction
    // can't be split by another call. path.value(n) gives an empty string past the end, so short
    // paths fail the comparisons and end at the 404 instead of reading out of range.
    Reply Handle(const Request& request) {
        QMutexLocker lock(&mutex);
        const auto user = users.constFind(TokenOf(request.header("authorization")));
        if (user == users.constEnd())
            return Detail(401, QStringLiteral("Authentication credentials were not provided."));
        const QStringList path = Segments(request.path);
        if (path.value(0) == QLatin1String("pay"))
            return Pay(path, user.value());
        // The general poll: the user's points as they stand after any purchase.
        if (path.value(0) == QLatin1String("user") && path.value(2) == QLatin1String("rotate"))
            return Json(QJsonObject{{"msg_num", unread.value(user.value())},
                                    {"remain_points", points.value(user.value())}});
        if (path.value(0) == QLatin1String("tag") && request.method == "GET") {
            if (path.value(2) == QLatin1String("hot"))
                return Json(TagArray(hotTags));
            if (path.value(2) == QLatin1String("album") && path.value(3) == QLatin1String("mine"))
                return Json(TagArray(userTags.value(user.value())));
        }
        if (path.value(0) == QLatin1String("model"))
            return ModelRoutes(request, path, user.value());
        return Detail(404, QStringLiteral("Not found."));
    }

    // "pay/api/check/model/<id>", "pay/api/buy/model/<id>".
    Reply Pay(const QStringList& path, int user) {
        bool ok = false;
        const int id = path.value(4).toInt(&ok);
        if (!ok || !models.contains(id))
            return Json(QJsonObject{{"flag", 0}, {"detail", QStringLiteral("模型不存在")}});
        const Model& model = models[id];
        // Tested before ownership, so a refused model gets flag 0 even for its owner or a past
        // buyer.
        if (!model.refusal.isEmpty())
            return Json(QJsonObject{{"flag", 0}, {"detail", model.refusal}});
        // Decided before the points are looked at, so buying the same model twice takes the points
        // once.
        const bool owned = model.price <= 0 || model.user == user || bought.value(user).contains(id);
        if (owned)
            return Json(QJsonObject{{"flag", 1}, {"detail", QString()}});
        // Both check and buy end here when points are short: with 20 points and a price of 25 the
        // answer is flag 3. Having exactly 25 is enough, and a purchase then leaves 0.
        if (points.value(user) < model.price)
            return Json(QJsonObject{
                {"flag", 3}, {"detail", QStringLiteral("您的积分不足，下载该模型需要%1积分。").arg(model.price)}});
        if (path.value(2) == QLatin1String("buy")) {
            points[user] -= model.price;
            bought[user].insert(id);
            return Json(QJsonObject{{"flag", 1}, {"detail", QString()}});
        }
        // A check changes nothing; flag 2 only reports that the user could pay at this moment.
        return Json(QJsonObject{{"flag", 2}, {"detail", QString()}});
    }

    Reply ModelRoutes(const Request& request, const QStringList& path, int user) {
        if (path.value(1) != QLatin1String("api"))
            return Detail(404, QStringLiteral("Not found."));
        // The two named routes are tried before the id is parsed, since "page" and "stats" are not
        // numbers and would end as 404 below.
        if (path.value(2) == QLatin1String("page") && path.value(3) == QLatin1String("mine") &&
            request.method == "GET")
            return MinePage(request.queryItems(), user);
        if (path.value(2) == QLatin1String("stats") && path.value(3) == QLatin1String("mine") &&
            request.method == "GET")
            return MineStats(user);
        bool ok = false;
        const int id = path.value(2).toInt(&ok);
        // A delete has exactly three segments, as in model/api/12, so a longer path or another
        // method can't remove a model.
        if (!ok || path.size() != 3 || request.method != "DELETE")
            return Detail(404, QStringLiteral("Not found."));
        if (!models.contains(id))
            return Detail(404, QStringLiteral("Not found."));
        if (models[id].user != user)
            return Detail(403, QStringLiteral("You do not have permission to perform this action."));
        // Only the model goes. Past buyers keep the id in bought and get no points back; a later
        // check of this id answers flag 0, because models no longer holds it.
        models.remove(id);
        return Json(QJsonObject{{"status", 200}});
    }

    Reply MineStats(int user) const {
        int all = 0, incomplete = 0, waiting = 0, refused = 0, passed = 0;
        for (const Model& m : models) {
            if (m.user != user)
                continue;
            ++all;
            // Only an explicit false counts as incomplete; a record without the member does not. A
            // missing audit_status likewise becomes -1 and enters none of the three review counts,
            // so these can add up to less than model_num.
            const QJsonValue complete = m.record.value(QStringLiteral("is_complate"));
            incomplete += complete.isBool() && !complete.toBool() ? 1 : 0;
            const int audit = m.record.value(QStringLiteral("audit_status")).toInt(-1);
            waiting += audit == 0 ? 1 : 0;
            passed += audit == 1 ? 1 : 0;
            refused += audit == 2 ? 1 : 0;
        }
        return Json(QJsonObject{{"model_num", all},
                                {"uncomplate_num", incomplete},
                                {"audit_wait_num", waiting},
                                {"audit_no_num", refused},
                                {"audit_ok_num", passed}});
    }

    // Filters first and cuts the page afterwards, so count covers the matches of every page. Both
    // filters apply when both are given. Models come in ascending id order, the order of the map,
    // which keeps pages stable between requests.
    Reply MinePage(const QMap<QString, QString>& query, int user) const {
        const QString audit = query.value(QStringLiteral("audit"));
        const bool incomplete = query.value(QStringLiteral("uncomplate")) == QLatin1String("yes");
        QJsonArray all;
        for (const Model& m : models) {
            if (m.user != user)
                continue;
            const QJsonValue complete = m.record.value(QStringLiteral("is_complate"));
            if (incomplete && !(complete.isBool() && !complete.toBool()))
                continue;
            if (!audit.isEmpty() && m.record.value(QStringLiteral("audit_status")).toInt(-1) != audit.toInt())
                continue;
            all.append(m.record);
        }
        const int page = qMax(1, query.value(QStringLiteral("page")).toInt());
        QJsonArray results;
        // Page 2 starts at index 140; with 150 matches it holds 10 and page 3 is empty. A page
        // that is missing, not a number or below 1 counts as 1.
        for (int i = (page - 1) * kMinePageSize; i < all.size() && results.size() < kMinePageSize; ++i)
            results.append(all.at(i));
        return Json(QJsonObject{{"status", 200}, {"count", int(all.size())}, {"results", results}});
    }
};

InteriorServiceRole::InteriorServiceRole(TestService& service)
    : m_service(service), m_state(std::make_shared<State>()) {}

void InteriorServiceRole::Install() {
    InstallBesideAlbums();
    const std::shared_ptr<State> state = m_state;
    auto handle = [state](const Request& request) { return state->Handle(request); };
    for (const char* prefix : {"/design/model/api/", "/design//model/api/", "/design/tag/api/hot/list",
                               "/design//tag/api/hot/list", "/design/tag/api/album/mine",
                               "/design//tag/api/album/mine"})
        m_service.setPrefixHandler(QByteArray(prefix), handle);
}

void InteriorServiceRole::InstallBesideAlbums() {
    const std::shared_ptr<State> state = m_state;
    auto handle = [state](const Request& request) { return state->Handle(request); };
    for (const char* prefix : {"/design/pay/api/check/model/", "/design//pay/api/check/model/",
                               "/design/pay/api/buy/model/", "/design//pay/api/buy/model/",
                               "/design/model/api/page/mine", "/design//model/api/page/mine",
                               "/design/model/api/stats/mine", "/design//model/api/stats/mine",
                               "/design/user/api/rotate", "/design//user/api/rotate"})
        m_service.setPrefixHandler(QByteArray(prefix), handle);
}

// Empties the state in place. The installed handlers hold the same object, so the routes stay and
// answer 401 until users are added again.
void InteriorServiceRole::Reset() {
    QMutexLocker lock(&m_state->mutex);
    m_state->users.clear();
    m_state->points.clear();
    m_state->unread.clear();
    m_state->models.clear();
    m_state->bought.clear();
    m_state->hotTags.clear();
    m_state->userTags.clear();
}

// A user may have several tokens: adding another keeps the earlier ones valid but sets the points
// anew.
void InteriorServiceRole::AddUser(int userId, const QString& token, int points) {
    QMutexLocker lock(&m_state->mutex);
    m_state->users.insert(token, userId);
    m_state->points.insert(userId, points);
}

void InteriorServiceRole::SetUnread(int userId, int count) {
    QMutexLocker lock(&m_state->mutex);
    m_state->unread.insert(userId, count);
}

// Reads the header just as Handle does, so both agree on the user; an unknown token changes
// nothing.
void InteriorServiceRole::MarkNoticesRead(const QByteArray& authorization) {
    QMutexLocker lock(&m_state->mutex);
    const auto user = m_state->users.constFind(State::TokenOf(authorization));
    if (user != m_state->users.constEnd())
        m_state->unread.insert(user.value(), 0);
}

// Works on a copy, so the caller's record stays untouched. The id written into it overrides one
// the record brought, which keeps the listed id equal to the one Pay and DELETE look up. A model
// already stored under that id is replaced.
void InteriorServiceRole::AddModel(const Model& model) {
    Model stored = model;
    stored.record.insert(QStringLiteral("id"), model.id);
    QMutexLocker lock(&m_state->mutex);
    m_state->models.insert(model.id, stored);
}

void InteriorServiceRole::SetHotTags(const QList<QPair<int, QString>>& tags) {
    QMutexLocker lock(&m_state->mutex);
    m_state->hotTags = tags;
}

void InteriorServiceRole::SetUserTags(int userId, const QList<QPair<int, QString>>& tags) {
    QMutexLocker lock(&m_state->mutex);
    m_state->userTags.insert(userId, tags);
}

bool InteriorServiceRole::HasModel(int modelId) const {
    QMutexLocker lock(&m_state->mutex);
    return m_state->models.contains(modelId);
}

int InteriorServiceRole::PointsOf(int userId) const {
    QMutexLocker lock(&m_state->mutex);
    return m_state->points.value(userId);
}

bool InteriorServiceRole::HasBought(int userId, int modelId) const {
    QMutexLocker lock(&m_state->mutex);
    return m_state->bought.value(userId).contains(modelId);
}

// Both members are removed first, so a reused record can't keep an old value when -1 asks for
// none. For example 0 and 2 give is_complate false and audit_status 2, which MineStats counts as
// incomplete and refused.
void InteriorServiceRole::SetReviewState(QJsonObject& record, int complete, int audit) {
    record.remove(QStringLiteral("is_complate"));
    record.remove(QStringLiteral("audit_status"));
    if (complete >= 0)
        record.insert(QStringLiteral("is_complate"), complete != 0);
    if (audit >= 0)
        record.insert(QStringLiteral("audit_status"), audit);
}
