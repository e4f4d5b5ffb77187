/*
 * Plays the upload endpoints of the design service out of one mutex-guarded State. Install()
 * registers handlers that parse the request, log multipart bodies, hand out ids and answer in
 * JSON, while the setters change the same State from the caller's thread. An album upload fills
 * both the MD5 table and the model table, which the two look-up routes read afterwards. Settings
 * are read when a request is handled, so they may be changed before or after Install().
 */
#include "UploadServiceRole.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>

struct UploadServiceRole::State {
    QMutex mutex;
    QMap<int, QString> types{{1, QStringLiteral("obj")}, {2, QStringLiteral("mtl")},
                             {3, QStringLiteral("fbx")}, {4, QStringLiteral("3ds")},
                             {5, QStringLiteral("max")}, {6, QStringLiteral("skp")}};
    bool typesFail = false;
    // An entry may come from Know() or from an album upload, and a later insert for the same MD5
    // replaces the id.
    QMap<QString, int> known;           // MD5 -> id
    QMap<int, QJsonObject> albumModels; // models made by album uploads
    QMap<QString, int> delays;
    QSet<QString> failingNames;
    QList<Received> received;
    // Holds the id handed out last; handlers increment before use, so the first one is 500 + 1 =
    // 501.
    int lastModel = kFirstModel - 1;

    // Must be called with the mutex held, because it reads delays without locking. It only marks
    // the reply; the wait happens after the handler has returned and let go of the lock.
    TestService::Reply Delayed(const QString& route, TestService::Reply reply) const {
        reply.delayMs = delays.value(route, 0);
        return reply;
    }
};

namespace {

using Reply = TestService::Reply;

// The doubled slash has to stay: the service matches the raw path, so a single slash here would
// match none of these requests.
const QByteArray kBase = "/design//model/api/";

Reply Json(const QJsonDocument& document, int status = 200) {
    return Reply::json(document.toJson(QJsonDocument::Compact), status);
}

// Gives what follows the last slash, for example "7" for ".../album/7". A path ending in a slash
// gives an empty string.
QString LastSegment(const QByteArray& path) {
    return QString::fromLatin1(path.mid(path.lastIndexOf('/') + 1));
}

} // namespace

UploadServiceRole::UploadServiceRole() : m_state(std::make_shared<State>()) {}

// The lambdas capture the shared pointer and not this, so the routes do not depend on the lifetime
// of the handle.
void UploadServiceRole::Install(TestService& service) const {
    const std::shared_ptr<State> s = m_state;
    service.setHandler(kBase + "fileType/list", [s](const TestService::Request&) {
        QMutexLocker lock(&s->mutex);
        if (s->typesFail)
            return s->Delayed(QStringLiteral("fileType/list"), Reply::json("{\"detail\":\"error\"}", 500));
        QJsonArray types;
        // QMap iterates by key, so the list comes out in ascending id order whatever the order of
        // insertion.
        for (auto it = s->types.constBegin(); it != s->types.constEnd(); ++it)
            types.append(QJsonObject{{"id", it.key()}, {"suffix", it.value()}});
        return s->Delayed(QStringLiteral("fileType/list"), Json(QJsonDocument(types)));
    });
    service.setPrefixHandler(kBase + "getModelIdByMd5/", [s](const TestService::Request& r) {
        QMutexLocker lock(&s->mutex);
        // An unknown MD5 is no error here: the answer is still 200, with id 0.
        const int id = s->known.value(LastSegment(r.path), 0);
        return s->Delayed(QStringLiteral("getModelIdByMd5"), Json(QJsonDocument(QJsonObject{{"id", id}})));
    });
    service.setHandler(kBase + "create", [s](const TestService::Request& r) {
        QMutexLocker lock(&s->mutex);
        const MultipartForm form = MultipartForm::Parse(r);
        // The form is logged before it is judged, so refused creations show up in ReceivedAt() as
        // well.
        s->received.append({QStringLiteral("create"), form});
        if (!form.isValid() || s->failingNames.contains(form.text(QStringLiteral("name"))))
            return s->Delayed(QStringLiteral("create"),
                              Json(QJsonDocument(QJsonObject{{"status", 500}, {"detail", "refused"}}), 500));
        // Reached only by accepted forms, so a refusal uses up no id and the next success
        // continues without a gap.
        const int id = ++s->lastModel;
        return s->Delayed(QStringLiteral("create"),
                          Json(QJsonDocument(QJsonObject{{"status", 201}, {"id", id}}), 201));
    });
    service.setHandler(kBase + "file/create", [s](const TestService::Request& r) {
        QMutexLocker lock(&s->mutex);
        const MultipartForm form = MultipartForm::Parse(r);
        s->received.append({QStringLiteral("file/create"), form});
        // Only the form's validity decides; the model id it names is not compared with the ids
        // handed out by "create".
        const int status = form.isValid() ? 201 : 400;
        return s->Delayed(QStringLiteral("file/create"),
                          Json(QJsonDocument(QJsonObject{{"status", status}}), status));
    });
    service.setPrefixHandler(kBase + "listbymd5/", [s](const TestService::Request& r) {
        QMutexLocker lock(&s->mutex);
        QJsonArray models;
        // Takes several MD5s separated by commas; "a,,b" is read as two. One registered through
        // Know() is left out unless its id belongs to an album model, and an MD5 asked for twice
        // yields its model twice.
        for (const QString& md5 : LastSegment(r.path).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const int id = s->known.value(md5, 0);
            if (s->albumModels.contains(id))
                models.append(s->albumModels.value(id));
        }
        return s->Delayed(QStringLiteral("listbymd5"), Json(QJsonDocument(models)));
    });
    service.setPrefixHandler(kBase + "album/", [s](const TestService::Request& r) {
        QMutexLocker lock(&s->mutex);
        const MultipartForm form = MultipartForm::Parse(r);
        // The log keeps the album's id in the route, while the delay below is looked up under
        // plain "album" and so holds for every album.
        const QString route = QStringLiteral("album/") + LastSegment(r.path);
        s->received.append({route, form});
        if (!form.isValid())
            return s->Delayed(QStringLiteral("album"),
                              Json(QJsonDocument(QJsonObject{{"detail", "Not a multipart form."}}), 400));
        const int id = ++s->lastModel;
        QJsonObject model{{"id", id}, {"name", form.text(QStringLiteral("name"))}, {"status", 201}};
        // Both tools' MD5s lead to the same id. With max_md5 "a" and ue4_md5 "b", known gets a and
        // b, but the model's single "md5" field ends as "b", since the second insert replaces the
        // first.
        for (const char* kind : {"max", "ue4"}) {
            const QString md5 = form.text(QLatin1String(kind) + QStringLiteral("_md5"));
            if (md5.isEmpty())
                continue;
            model.insert(QStringLiteral("md5"), md5);
            s->known.insert(md5, id);
        }
        s->albumModels.insert(id, model);
        return s->Delayed(QStringLiteral("album"), Json(QJsonDocument(model), 201));
    });
}

void UploadServiceRole::Clear() const {
    QMutexLocker lock(&m_state->mutex);
    m_state->typesFail = false;
    m_state->known.clear();
    m_state->albumModels.clear();
    m_state->delays.clear();
    m_state->failingNames.clear();
    m_state->received.clear();
    // Numbering starts over, so the next upload gets kFirstModel again, and ids from before the
    // call can come up a second time.
    m_state->lastModel = kFirstModel - 1;
}

void UploadServiceRole::SetFileTypes(const QMap<int, QString>& types) const {
    QMutexLocker lock(&m_state->mutex);
    m_state->types = types;
}

void UploadServiceRole::SetFileTypesFail(bool fail) const {
    QMutexLocker lock(&m_state->mutex);
    m_state->typesFail = fail;
}

void UploadServiceRole::Know(const QString& md5, int id) const {
    QMutexLocker lock(&m_state->mutex);
    m_state->known.insert(md5, id);
}

void UploadServiceRole::SetDelayMs(const QString& route, int ms) const {
    QMutexLocker lock(&m_state->mutex);
    m_state->delays.insert(route, ms);
}

void UploadServiceRole::FailCreationOf(const QString& name) const {
    QMutexLocker lock(&m_state->mutex);
    m_state->failingNames.insert(name);
}

// The match is a plain prefix: "album/" collects every album, "album/7" also takes "album/70", and
// "create" does not take "file/create".
QList<UploadServiceRole::Received> UploadServiceRole::ReceivedAt(const QString& routePrefix) const {
    QMutexLocker lock(&m_state->mutex);
    QList<Received> out;
    for (const Received& r : std::as_const(m_state->received))
        if (r.path.startsWith(routePrefix))
            out << r;
    return out;
}

QList<UploadServiceRole::Received> UploadServiceRole::AllReceived() const {
    QMutexLocker lock(&m_state->mutex);
    return m_state->received;
}
