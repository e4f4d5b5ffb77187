/*
 * Plays the album, model and tag parts of the design service for tests, from data held in memory.
 * Install hangs prefix handlers on the TestService; a request then runs through Handle, which
 * checks the token, and Route, which picks the album, content, model or tag routes by path
 * segment. Tests seed the data through the Add and Set methods or LoadSeed and look at the outcome
 * through the readers. These public methods take m_mutex themselves, while Handle holds it for the
 * whole request, so the routes and their helpers work on the maps directly and must not call the
 * locking methods.
 */
#include "AlbumServiceRole.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>

#include <algorithm>

namespace {

using Reply = TestService::Reply;

// Content type of a model in an album.
constexpr int kModelContent = 11;

// The time of a change, as the design service writes its albums' "update_time".
QString Now() {
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddThh:mm:ss"));
}

Reply Json(const QJsonObject& object, int status = 200) {
    return Reply::json(QJsonDocument(object).toJson(QJsonDocument::Compact), status);
}

Reply Json(const QJsonArray& array, int status = 200) {
    return Reply::json(QJsonDocument(array).toJson(QJsonDocument::Compact), status);
}

// The error form of this role: a JSON object with the reason under "detail", sent with the given
// status.
Reply Detail(int status, const QString& text) {
    return Json(QJsonObject{{QStringLiteral("detail"), text}}, status);
}

// The answer of a change that has nothing to return; the status is repeated in the body.
Reply Done(int status = 200) {
    return Json(QJsonObject{{QStringLiteral("status"), status}}, status);
}

// Decodes one form value. "+" becomes a blank before the percent decoding, so that an encoded plus
// survives: "a+b%2Bc" gives "a b+c". The other order would turn that plus into a blank too.
QString Decoded(QByteArray raw) {
    raw.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(raw));
}

// The segments after the role prefix "/design", empty segments dropped ("//album/api" and "/album/api"
// alike).
QStringList Segments(const QByteArray& path) {
    // "/design" is 7 characters long. "/design//album/api/list/more" becomes "album", "api",
    // "list", "more", and the routes below count their indexes from "album" as 0.
    QString text = QString::fromUtf8(QByteArray::fromPercentEncoding(path));
    if (text.startsWith(QLatin1String("/design")))
        text = text.mid(7);
    return text.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

// Reads a path segment as an id. A segment that is absent or not a number gives -1: for
// "album/api/coll", index 2 is -1, and index 3 is -1 as well because value() returns an empty
// string past the end.
int IdAt(const QStringList& path, int index) {
    bool ok = false;
    const int id = path.value(index).toInt(&ok);
    return ok ? id : -1;
}

// The raw value of one field of a form body, undecoded.
QByteArray RawField(const QByteArray& body, const QByteArray& name) {
    // Splits at the first "=" only, so further ones stay in the value. The first field of that
    // name wins, and an absent field gives the same empty result as an empty one. TagRoutes needs
    // the value undecoded to tell its separators from encoded commas.
    for (const QByteArray& pair : body.split('&')) {
        const int eq = pair.indexOf('=');
        if (eq >= 0 && Decoded(pair.left(eq)) == QString::fromUtf8(name))
            return pair.mid(eq + 1);
    }
    return QByteArray();
}

// The text between the quotes after name=", or nothing when the opening or the closing part is
// absent. The first match counts, and filename=" also ends in name=", so in a section's headers
// the name has to stand before the file name.
QByteArray Quoted(const QByteArray& header, const QByteArray& name) {
    const QByteArray key = name + "=\"";
    const int from = header.indexOf(key);
    if (from < 0)
        return QByteArray();
    const int start = from + key.size();
    const int end = header.indexOf('"', start);
    return end < 0 ? QByteArray() : header.mid(start, end - start);
}

// The sections of a multipart/form-data body: text fields and files by field name. False when it is not one.
bool ParseMultipart(const TestService::Request& request, QMap<QString, QString>& fields,
                    QMap<QString, AlbumServiceRole::UploadedFile>& files) {
    // The boundary is everything after "boundary=" (9 characters), taken as it stands, so it has
    // to be the last parameter of the header and unquoted. In the body each boundary is preceded
    // by two dashes.
    const QByteArray type = request.header("content-type");
    const int at = type.indexOf("boundary=");
    if (!type.startsWith("multipart/form-data") || at < 0)
        return false;
    const QByteArray delimiter = "--" + type.mid(at + 9).trimmed();
    const QByteArray& body = request.body;
    int pos = body.indexOf(delimiter);
    if (pos < 0)
        return false;
    // At the top of each turn `pos` is at the start of a delimiter. After it, "--" marks the end
    // of the form and a line break the start of a section; anything else makes the body invalid.
    // Sections read before such an error remain in `fields` and `files`.
    while (true) {
        pos += delimiter.size();
        if (body.mid(pos, 2) == "--")
            return true;
        if (body.mid(pos, 2) != "\r\n")
            return false;
        pos += 2;
        // The line break before the next delimiter belongs to the delimiter and not to the
        // content, so searching for both together keeps file bytes exact, including a line break
        // of their own at the end.
        const int next = body.indexOf("\r\n" + delimiter, pos);
        if (next < 0)
            return false;
        const QByteArray section = body.mid(pos, next - pos);
        // The first empty line ends the headers. Later ones belong to the content, which starts
        // after these 4 characters.
        const int split = section.indexOf("\r\n\r\n");
        if (split < 0)
            return false;
        const QByteArray headers = section.left(split);
        const QByteArray content = section.mid(split + 4);
        const QString name = QString::fromUtf8(Quoted(headers, "name"));
        if (headers.contains("filename=\""))
            files.insert(name, {Quoted(headers, "filename"), content});
        else
            fields.insert(name, QString::fromUtf8(content));
        // Skips the line break only, which leaves `pos` on the dashes of the delimiter just found
        // for the next turn.
        pos = next + 2;
    }
}

// Pages count from 1, and 0 or less, as from an absent "page", means the first. With size 2, page
// 3 starts at index 4: five items give one item there, four items give an empty page. mid()
// shortens the last page by itself.
template <typename T> QList<T> PageOf(const QList<T>& all, int page, int size) {
    const int from = (qMax(1, page) - 1) * size;
    return from >= all.size() ? QList<T>() : all.mid(from, size);
}

} // namespace

// The presence is a small shared object with a mutex and a pointer back to the role. The handlers
// own a share of it, so it outlives the role if the service does.
AlbumServiceRole::AlbumServiceRole(TestService& service)
    : m_service(service), m_presence(std::make_shared<Presence>()) {
    m_presence->role = this;
}

// Taking the presence mutex waits for a request still being handled; later ones find the null
// pointer and get the 503 of Install instead of reaching a destroyed role.
AlbumServiceRole::~AlbumServiceRole() {
    QMutexLocker lock(&m_presence->mutex);
    m_presence->role = nullptr;
}

void AlbumServiceRole::Install() {
    // Both spellings, with one and with two slashes, need a handler because prefixes are matched
    // before Segments drops the empty segment.
    for (const QByteArray& prefix :
         {QByteArray("/design/album/"), QByteArray("/design//album/"), QByteArray("/design/model/api/"),
          QByteArray("/design//model/api/"), QByteArray("/design/tag/api/"), QByteArray("/design//tag/api/")})
        m_service.setPrefixHandler(prefix, [presence = m_presence](const Request& request) {
            // Held for the whole call, so the role cannot be destroyed while it answers. This
            // mutex is taken before m_mutex, which Handle locks inside it.
            QMutexLocker lock(&presence->mutex);
            return presence->role ? presence->role->Handle(request)
                                  : TestService::Reply::raw("the album role is gone", "text/plain", 503);
        });
}

// Back to an empty service: no users, so each request gets a 401 until AddUser is called, ids from
// 1 again, the default page size and no delay. The installed handlers are not touched and go on
// answering.
void AlbumServiceRole::Reset() {
    QMutexLocker lock(&m_mutex);
    m_users.clear();
    m_userNames.clear();
    m_albums.clear();
    m_models.clear();
    m_contents.clear();
    m_tags.clear();
    m_userTags.clear();
    m_hotTags.clear();
    m_collected.clear();
    m_bizOwner.clear();
    m_disabledMd5.clear();
    m_uploads.clear();
    m_nextAlbum = m_nextModel = m_nextContent = m_nextTag = 1;
    m_pageSize = 100;
    m_delayMs = 0;
}

// ---- Seeding ----

void AlbumServiceRole::AddUser(int userId, const QString& token) {
    QMutexLocker lock(&m_mutex);
    m_users.insert(token, userId);
}

void AlbumServiceRole::SetUserName(int userId, const QString& name) {
    QMutexLocker lock(&m_mutex);
    m_userNames.insert(userId, name);
}

int AlbumServiceRole::AddAlbum(Album album) {
    QMutexLocker lock(&m_mutex);
    // Id 0 asks for the next free id; another id is kept and replaces an album that already has
    // it. The counter then moves past it: with the counter at 3, an album with id 7 sets it to 8,
    // so later ids do not collide.
    if (album.id == 0)
        album.id = m_nextAlbum;
    m_nextAlbum = qMax(m_nextAlbum, album.id + 1);
    m_albums.insert(album.id, album);
    return album.id;
}

// Takes no lock itself, since the overload it ends in does.
int AlbumServiceRole::AddAlbum(int userId, const QString& title, int types) {
    Album album;
    album.user = userId;
    album.title = title;
    album.types = types;
    return AddAlbum(album);
}

int AlbumServiceRole::AddModel(Model model) {
    // The same id rule as for albums, with a counter of its own.
    QMutexLocker lock(&m_mutex);
    if (model.id == 0)
        model.id = m_nextModel;
    m_nextModel = qMax(m_nextModel, model.id + 1);
    m_models.insert(model.id, model);
    return model.id;
}

int AlbumServiceRole::AddModel(int userId, const QString& name, const QString& md5, int bonusPoints) {
    Model model;
    model.user = userId;
    model.name = name;
    model.md5 = md5;
    model.bonusPoints = bonusPoints;
    return AddModel(model);
}

// Puts a model into an album without checking that either exists or that the pair is new; the POST
// in ContentRoutes makes those checks for requests.
int AlbumServiceRole::AddContent(int albumId, int modelId) {
    QMutexLocker lock(&m_mutex);
    const Content content{m_nextContent++, albumId, modelId};
    m_contents.insert(content.id, content);
    return content.id;
}

// A name keeps one tag id for the whole service, so two users with the same tag share the id. The
// user's list holds it once, and adding it again returns the same id.
int AlbumServiceRole::AddUserTag(int userId, const QString& name) {
    QMutexLocker lock(&m_mutex);
    const int id = TagIdOf(name);
    if (!m_userTags[userId].contains(id))
        m_userTags[userId].append(id);
    return id;
}

// Replaces the earlier hot tags and keeps the order of the names, in which the "hot" route also
// lists them.
QList<int> AlbumServiceRole::SetHotTags(const QStringList& names) {
    QMutexLocker lock(&m_mutex);
    m_hotTags.clear();
    for (const QString& name : names)
        m_hotTags.append(TagIdOf(name));
    return m_hotTags;
}

void AlbumServiceRole::Collect(int userId, int albumId) {
    QMutexLocker lock(&m_mutex);
    if (!m_collected[userId].contains(albumId))
        m_collected[userId].append(albumId);
}

void AlbumServiceRole::AddEnterprise(int ownerId, const QList<int>& members) {
    QMutexLocker lock(&m_mutex);
    // The owner is entered as a member of the enterprise too, mapped to itself. A user belongs to
    // one enterprise at a time: a later call with the same member moves it to the new owner.
    m_bizOwner.insert(ownerId, ownerId);
    for (int member : members)
        m_bizOwner.insert(member, ownerId);
}

// Applies to each later reply, refusals included. A negative value counts as no delay.
void AlbumServiceRole::SetDelay(int milliseconds) {
    QMutexLocker lock(&m_mutex);
    m_delayMs = qMax(0, milliseconds);
}

void AlbumServiceRole::DisableMd5(const QString& md5) {
    QMutexLocker lock(&m_mutex);
    m_disabledMd5.insert(md5);
}

// Used when a request names no page size of its own; 0 or less restores 100.
void AlbumServiceRole::SetDefaultPageSize(int size) {
    QMutexLocker lock(&m_mutex);
    m_pageSize = size > 0 ? size : 100;
}

QString AlbumServiceRole::DefaultSeedPath() {
    return TestService::defaultFixturesDir() + QStringLiteral("/albums/seed.json");
}

// Adds the seed to what is already there, without a Reset. Text that is not a JSON object returns
// false and changes nothing; absent sections count as empty. The parts go through the public
// seeding methods, so the mutex is taken per entry and not for the whole load.
bool AlbumServiceRole::LoadSeed(const QByteArray& json) {
    const QJsonDocument doc = QJsonDocument::fromJson(json);
    if (!doc.isObject())
        return false;
    const QJsonObject seed = doc.object();
    for (const QJsonValue& u : seed.value(QStringLiteral("users")).toArray())
        AddUser(u[QStringLiteral("id")].toInt(), u[QStringLiteral("token")].toString());
    for (const QJsonValue& a : seed.value(QStringLiteral("albums")).toArray()) {
        Album album;
        album.id = a[QStringLiteral("id")].toInt();
        album.user = a[QStringLiteral("user")].toInt();
        album.title = a[QStringLiteral("title")].toString();
        album.brief = a[QStringLiteral("brief")].toString();
        // Absent "types" means 1 here, while an album created by a request without it gets 0.
        album.types = a[QStringLiteral("types")].toInt(1);
        album.top = a[QStringLiteral("top")].toBool();
        for (const QJsonValue& cover : a[QStringLiteral("covers")].toArray())
            album.covers.append(cover.toString());
        {
            // TagIdOf expects the mutex to be held. The block releases it again before AddAlbum,
            // which locks it itself.
            QMutexLocker lock(&m_mutex);
            for (const QJsonValue& tag : a[QStringLiteral("tags")].toArray())
                album.tags.append(TagIdOf(tag.toString()));
        }
        AddAlbum(album);
    }
    for (const QJsonValue& m : seed.value(QStringLiteral("models")).toArray()) {
        Model model;
        model.id = m[QStringLiteral("id")].toInt();
        model.user = m[QStringLiteral("user")].toInt();
        model.name = m[QStringLiteral("name")].toString();
        model.md5 = m[QStringLiteral("md5")].toString();
        model.category = m[QStringLiteral("category")].toInt();
        model.bonusPoints = m[QStringLiteral("bonus_points")].toInt();
        model.thumb200 = m[QStringLiteral("thumb200")].toString();
        model.thumb800 = m[QStringLiteral("thumb800")].toString();
        model.skpModel = m[QStringLiteral("skp_model")].toString();
        model.maxModel = m[QStringLiteral("max_model")].toString();
        model.ue4Model = m[QStringLiteral("ue4_model")].toString();
        model.incomplete = m[QStringLiteral("incomplete")].toBool();
        // An absent "audit" means 1, which AlbumJson counts as passed.
        model.audit = m[QStringLiteral("audit")].toInt(1);
        AddModel(model);
    }
    // Content ids are handed out in the order of the seed, after any that exist; the seed cannot
    // choose them.
    for (const QJsonValue& c : seed.value(QStringLiteral("contents")).toArray())
        AddContent(c[QStringLiteral("album")].toInt(), c[QStringLiteral("model")].toInt());
    for (const QJsonValue& t : seed.value(QStringLiteral("user_tags")).toArray())
        for (const QJsonValue& name : t[QStringLiteral("names")].toArray())
            AddUserTag(t[QStringLiteral("user")].toInt(), name.toString());
    QStringList hot;
    for (const QJsonValue& name : seed.value(QStringLiteral("hot_tags")).toArray())
        hot << name.toString();
    // A seed without hot tags leaves those set before, as SetHotTags would clear them.
    if (!hot.isEmpty())
        SetHotTags(hot);
    for (const QJsonValue& c : seed.value(QStringLiteral("collected")).toArray())
        Collect(c[QStringLiteral("user")].toInt(), c[QStringLiteral("album")].toInt());
    for (const QJsonValue& md5 : seed.value(QStringLiteral("disabled_md5")).toArray())
        DisableMd5(md5.toString());
    return true;
}

// ---- Readers ----

QList<AlbumServiceRole::Album> AlbumServiceRole::Albums() const {
    QMutexLocker lock(&m_mutex);
    return m_albums.values();
}

bool AlbumServiceRole::HasAlbum(int albumId) const {
    QMutexLocker lock(&m_mutex);
    return m_albums.contains(albumId);
}

// Gives a default Album for an unknown id; HasAlbum tells the two apart.
AlbumServiceRole::Album AlbumServiceRole::AlbumOf(int albumId) const {
    QMutexLocker lock(&m_mutex);
    return m_albums.value(albumId);
}

QList<AlbumServiceRole::Model> AlbumServiceRole::Models() const {
    QMutexLocker lock(&m_mutex);
    return m_models.values();
}

bool AlbumServiceRole::HasModel(int modelId) const {
    QMutexLocker lock(&m_mutex);
    return m_models.contains(modelId);
}

// Copies the entries out under the lock, so the result stays as it was when later requests change
// the album.
QList<AlbumServiceRole::Content> AlbumServiceRole::ContentsOf(int albumId) const {
    QMutexLocker lock(&m_mutex);
    QList<Content> out;
    for (const Content& c : m_contents)
        if (c.album == albumId)
            out << c;
    return out;
}

QStringList AlbumServiceRole::TagNamesOf(int albumId) const {
    QMutexLocker lock(&m_mutex);
    QStringList names;
    for (int id : m_albums.value(albumId).tags)
        names << m_tags.value(id);
    return names;
}

QList<int> AlbumServiceRole::CollectedBy(int userId) const {
    QMutexLocker lock(&m_mutex);
    return m_collected.value(userId);
}

// The uploads in the order they arrived, refused ones included; the status of each tells them
// apart.
QList<AlbumServiceRole::Upload> AlbumServiceRole::Uploads() const {
    QMutexLocker lock(&m_mutex);
    return m_uploads;
}

// Takes no lock, as AlbumJson and ModelJson call it while Handle holds the mutex.
QString AlbumServiceRole::MediaUrl() const {
    return m_service.roleBase(QStringLiteral("static"));
}

// ---- Answers ----

int AlbumServiceRole::TagIdOf(const QString& name) {
    for (auto it = m_tags.constBegin(); it != m_tags.constEnd(); ++it)
        if (it.value() == name)
            return it.key();
    const int id = m_nextTag++;
    m_tags.insert(id, name);
    return id;
}

QJsonObject AlbumServiceRole::AlbumJson(const Album& album) const {
    QJsonArray tags;
    for (int id : album.tags)
        tags.append(m_tags.value(id));
    QStringList tagNames;
    for (int id : album.tags)
        tagNames << m_tags.value(id);
    QJsonObject creator{{QStringLiteral("id"), album.user}};
    if (m_userNames.contains(album.user))
        creator.insert(QStringLiteral("name"), m_userNames.value(album.user));
    // An album's own covers win. Without them, up to four thumbnails of its models are used, and
    // models with an empty thumbnail are passed over.
    QStringList covers = album.covers;
    int models = 0;
    int incomplete = 0;
    int audits[3] = {0, 0, 0}; // waiting, passed, refused
    // Goes through all album entries once for the counts and covers. An audit state outside 0 to 2
    // still counts in "model_num" but in none of the three audit numbers, and the check keeps it
    // from indexing past the array.
    for (const Content& c : m_contents) {
        if (c.album != album.id)
            continue;
        ++models;
        const Model model = m_models.value(c.model);
        incomplete += model.incomplete ? 1 : 0;
        if (model.audit >= 0 && model.audit <= 2)
            ++audits[model.audit];
        const QString thumb = model.thumb200;
        if (album.covers.isEmpty() && covers.size() < 4 && !thumb.isEmpty())
            covers << thumb;
    }
    // For a seeded album with id 15 the date is month 1 + 15 % 12 = 4 and day 1 + 15 % 28 = 16, so
    // "2024-04-16T10:30:00". Days stop at 28, which makes the date valid in each month.
    return QJsonObject{{QStringLiteral("id"), album.id},
                       {QStringLiteral("title"), album.title},
                       {QStringLiteral("brief"), album.brief},
                       {QStringLiteral("types"), album.types},
                       {QStringLiteral("user"), album.user},
                       {QStringLiteral("tags"), tags},
                       {QStringLiteral("tags_name"), tagNames.join(QLatin1Char(','))},
                       {QStringLiteral("creator"), creator},
                       {QStringLiteral("media_url"), MediaUrl()},
                       {QStringLiteral("cover"), covers.join(QLatin1Char(','))},
                       {QStringLiteral("model_num"), models},
                       // An album the service changed has the time of that change; a date drawn from the id
                       // stands for the last change of a seeded one.
                       {QStringLiteral("update_time"), !album.changed.isEmpty()
                                                           ? album.changed
                                                           : QStringLiteral("2024-%1-%2T10:30:00")
                                                                 .arg(1 + album.id % 12, 2, 10, QLatin1Char('0'))
                                                                 .arg(1 + album.id % 28, 2, 10, QLatin1Char('0'))},
                       {QStringLiteral("coll_num"), CollectionsOf(album.id)},
                       {QStringLiteral("uncomplate_num"), incomplete},
                       {QStringLiteral("audit_wait_num"), audits[0]},
                       {QStringLiteral("audit_ok_num"), audits[1]},
                       {QStringLiteral("audit_no_num"), audits[2]}};
}

// The model as the model routes and the upload answer return it. "price" repeats the bonus points,
// and "content" and "cloud_model" are sent empty.
QJsonObject AlbumServiceRole::ModelJson(const Model& model) const {
    return QJsonObject{{QStringLiteral("id"), model.id},
                       {QStringLiteral("name"), model.name},
                       {QStringLiteral("md5"), model.md5},
                       {QStringLiteral("media_url"), MediaUrl()},
                       {QStringLiteral("thumb200"), model.thumb200},
                       {QStringLiteral("thumb800"), model.thumb800},
                       {QStringLiteral("category"), model.category},
                       {QStringLiteral("content"), QString()},
                       {QStringLiteral("skp_model"), model.skpModel},
                       {QStringLiteral("cloud_model"), QString()},
                       {QStringLiteral("max_model"), model.maxModel},
                       {QStringLiteral("ue4_model"), model.ue4Model},
                       {QStringLiteral("bonus_points"), model.bonusPoints},
                       {QStringLiteral("price"), model.bonusPoints},
                       {QStringLiteral("type"), 1},
                       {QStringLiteral("is_deleted"), 0},
                       {QStringLiteral("is_free"), model.bonusPoints > 0 ? 1 : 0},
                       {QStringLiteral("is_public"), 1},
                       {QStringLiteral("user"), model.user},
                       {QStringLiteral("create_user"), model.user}};
}

bool AlbumServiceRole::OwnsAlbum(int user, int albumId) const {
    return m_albums.value(albumId).user == user;
}

// Only albums of type 3 are shared in an enterprise. After AddEnterprise(5, {8}), user 8 passes
// for a type 3 album of user 5, but not for that user's type 1 album.
bool AlbumServiceRole::InEnterpriseOf(int user, int albumId) const {
    const Album album = m_albums.value(albumId);
    return album.types == 3 && m_bizOwner.contains(user) && m_bizOwner.value(user) == album.user;
}

// Covers adding models, uploading and tagging. Removing entries or deleting the album asks for
// OwnsAlbum instead. Callers check first that the album exists, so an unknown one gets a 404 and
// not a 403.
bool AlbumServiceRole::MayAddTo(int user, int albumId) const {
    return OwnsAlbum(user, albumId) || InEnterpriseOf(user, albumId);
}

// A user in no enterprise counts as its own owner, so its "biz" list holds its own type 3 albums.
int AlbumServiceRole::BizOwnerOf(int user) const {
    return m_bizOwner.value(user, user);
}

// Counts users, not entries: each user's list adds at most one.
int AlbumServiceRole::CollectionsOf(int albumId) const {
    int count = 0;
    for (const QList<int>& albums : m_collected)
        count += albums.contains(albumId) ? 1 : 0;
    return count;
}

// An absent, unreadable or non-positive "page_size" falls back to the default.
int AlbumServiceRole::PageSizeOf(const QMap<QString, QString>& query) const {
    const int size = query.value(QStringLiteral("page_size")).toInt();
    return size > 0 ? size : m_pageSize;
}

QList<AlbumServiceRole::Album> AlbumServiceRole::FilteredAlbums(const QMap<QString, QString>& query,
                                                                const QList<Album>& albums) const {
    // The filters add up, and an empty one lets all albums through. "tag" is a tag id, not a name;
    // "keywords" must appear in the title as one piece, with the same case.
    const QString types = query.value(QStringLiteral("types"));
    const QString tag = query.value(QStringLiteral("tag"));
    const QString keywords = query.value(QStringLiteral("keywords"));
    QList<Album> out;
    for (const Album& a : albums) {
        if (!types.isEmpty() && a.types != types.toInt())
            continue;
        if (!tag.isEmpty() && !a.tags.contains(tag.toInt()))
            continue;
        if (!keywords.isEmpty() && !a.title.contains(keywords))
            continue;
        out << a;
    }
    const QString sort = query.value(QStringLiteral("sort"));
    // Reversing gives newest first only if the albums come in from oldest to newest. For the
    // "mine" list they come in the order of collecting, so there the last collected one leads.
    if (sort == QLatin1String("time")) {
        std::reverse(out.begin(), out.end()); // newest first
    } else if (sort == QLatin1String("coll")) {
        // The stable sort keeps albums with equal counts in the order they came in.
        std::stable_sort(out.begin(), out.end(), [this](const Album& a, const Album& b) {
            return CollectionsOf(a.id) > CollectionsOf(b.id);
        });
    } else if (sort == QLatin1String("view")) {
        // No album is viewed here: a count drawn from the id stands for the views.
        std::stable_sort(out.begin(), out.end(),
                         [](const Album& a, const Album& b) { return a.id * 7919 % 1000 > b.id * 7919 % 1000; });
    }
    // Another or absent "sort" leaves the order of the input. For "view", ids 1, 2 and 3 give 919,
    // 838 and 757, so they stay in that order.
    return out;
}

// `colls` is optional: null leaves the key out of the answer, while an empty list still gives an
// empty array.
Reply AlbumServiceRole::AlbumPage(const QMap<QString, QString>& query, const QList<Album>& albums,
                                  const QList<int>* colls) const {
    const QList<Album> matching = FilteredAlbums(query, albums);
    QJsonArray results;
    for (const Album& a : PageOf(matching, query.value(QStringLiteral("page")).toInt(), PageSizeOf(query)))
        results.append(AlbumJson(a));
    // "count" is the number of matching albums over all pages, taken before the paging.
    QJsonObject page{{QStringLiteral("count"), int(matching.size())}, {QStringLiteral("results"), results}};
    if (colls) {
        QJsonArray ids;
        for (int id : *colls)
            ids.append(id);
        page.insert(QStringLiteral("colls"), ids);
    }
    return Json(page);
}

Reply AlbumServiceRole::Handle(const Request& request) {
    // The header may be "Token abc" or just "abc"; both give the token "abc".
    QByteArray auth = request.header("authorization").trimmed();
    if (auth.startsWith("Token"))
        auth = auth.mid(5).trimmed();
    // Covers the whole request, so a test reading the data sees a change either complete or not at
    // all. The delay is passed on in the reply and not slept here with the mutex held.
    QMutexLocker lock(&m_mutex);
    const auto user = m_users.constFind(QString::fromUtf8(auth));
    Reply reply = user == m_users.constEnd()
                      ? Detail(401, QStringLiteral("Authentication credentials were not provided."))
                      : Route(request, user.value(), Segments(request.path));
    reply.delayMs = m_delayMs;
    return reply;
}

Reply AlbumServiceRole::Route(const Request& request, int user, const QStringList& path) {
    // value() gives an empty string for a segment that is not there, so short paths need no length
    // check and end in a 404.
    if (path.value(1) != QLatin1String("api"))
        return Detail(404, QStringLiteral("Not found."));
    // Entries of an album live under "album/api/pic", which the album routes would otherwise take
    // for an album id.
    if (path.value(0) == QLatin1String("album"))
        return path.value(2) == QLatin1String("pic") ? ContentRoutes(request, user, path)
                                                     : AlbumRoutes(request, user, path);
    if (path.value(0) == QLatin1String("model"))
        return ModelRoutes(request, user, path);
    if (path.value(0) == QLatin1String("tag"))
        return TagRoutes(request, user, path);
    return Detail(404, QStringLiteral("Not found."));
}

Reply AlbumServiceRole::AlbumRoutes(const Request& request, int user, const QStringList& path) {
    const QByteArray& method = request.method;
    const QMap<QString, QString> query = request.queryItems();
    const QString what = path.value(2);
    // "album/api": a new album of the signed-in user.
    if (path.size() == 2 && method == "POST") {
        const QMap<QString, QString> form = request.formFields();
        Album album;
        // The client chooses only the title and the type; the owner is the signed-in user. The
        // change time makes AlbumJson send it instead of the date made from the id.
        album.id = m_nextAlbum++;
        album.user = user;
        album.title = form.value(QStringLiteral("title"));
        album.types = form.value(QStringLiteral("types")).toInt();
        album.changed = Now();
        m_albums.insert(album.id, album);
        return Json(AlbumJson(album), 201);
    }
    if (what == QLatin1String("list") && method == "GET") {
        QList<Album> albums;
        // "list/more" shows the albums of all users, and adds the ids the signed-in user has
        // collected.
        if (path.value(3) == QLatin1String("more")) {
            // An enterprise's albums are its own.
            for (const Album& a : m_albums)
                if (a.types != 3)
                    albums << a;
            const QList<int> colls = m_collected.value(user);
            return AlbumPage(query, albums, &colls);
        }
        const bool biz = path.value(3) == QLatin1String("biz");
        // "list/biz" means the signed-in user's enterprise and only its type 3 albums; "list/12"
        // means all albums of user 12, of whichever type. A segment that is no number becomes
        // owner -1.
        const int owner = biz ? BizOwnerOf(user) : IdAt(path, 3);
        for (const Album& a : m_albums)
            if (a.user == owner && (!biz || a.types == 3))
                albums << a;
        return AlbumPage(query, albums);
    }
    if (what == QLatin1String("topList") && method == "GET") {
        QList<Album> albums;
        for (const Album& a : m_albums)
            if (a.top)
                albums << a;
        return AlbumPage(query, albums);
    }
    if (what == QLatin1String("coll")) {
        if (path.value(3) == QLatin1String("mine") && method == "GET") {
            QList<Album> albums;
            // Deleting an album leaves its id in the lists of those who collected it, so such ids
            // are skipped here.
            for (int id : m_collected.value(user))
                if (m_albums.contains(id))
                    albums << m_albums.value(id);
            return AlbumPage(query, albums);
        }
        const int albumId = IdAt(path, 3);
        if (!m_albums.contains(albumId))
            return Detail(404, QStringLiteral("Not found."));
        // The reference creates an empty list for a user without one, so that POST can append to
        // it. An empty list does not alter CollectionsOf.
        QList<int>& collected = m_collected[user];
        if (method == "POST") {
            // Collecting an album twice answers 201 both times but stores it once. Taking it back
            // twice gives a 404 the second time.
            if (!collected.contains(albumId))
                collected.append(albumId);
            return Done(201);
        }
        if (method == "DELETE")
            return collected.removeAll(albumId) > 0 ? Done() : Detail(404, QStringLiteral("Not collected."));
    }
    // Counts the incomplete models the user owns, whether they are in an album or not.
    if (what == QLatin1String("uncomplate") && method == "GET") {
        int count = 0;
        for (const Model& m : m_models)
            count += m.user == user && m.incomplete ? 1 : 0;
        return Json(QJsonObject{{QStringLiteral("uncomplate"), count}});
    }
    // "album/api/<id>": one album.
    const int albumId = IdAt(path, 2);
    if (path.size() != 3 || albumId < 0)
        return Detail(404, QStringLiteral("Not found."));
    if (!m_albums.contains(albumId))
        return Detail(404, QStringLiteral("Not found."));
    // Reading is answered before the ownership check, so a signed-in user can get an album of
    // somebody else.
    if (method == "GET")
        return Json(AlbumJson(m_albums.value(albumId)));
    // An enterprise member renames the enterprise's albums; nothing else of them is the member's.
    const bool renames = method == "PATCH" && !request.formFields().contains(QStringLiteral("brief"));
    // A member may send PATCH with a title for an enterprise album, but a PATCH that also has
    // "brief", or a DELETE, gets a 403.
    if (!OwnsAlbum(user, albumId) && !(renames && InEnterpriseOf(user, albumId)))
        return Detail(403, QStringLiteral("You do not have permission to perform this action."));
    if (method == "DELETE") {
        m_albums.remove(albumId);
        // erase returns the next entry, which is why the loop advances only in the other branch.
        // The models themselves stay and show up under "noalbum" if no other album has them.
        for (auto it = m_contents.begin(); it != m_contents.end();)
            it = it->album == albumId ? m_contents.erase(it) : std::next(it);
        return Done();
    }
    if (method == "PATCH") {
        const QMap<QString, QString> form = request.formFields();
        // The album is known to exist here, so the brackets change the stored one and do not
        // create another. Only fields present in the form are set; an empty title in the form does
        // empty it.
        Album& album = m_albums[albumId];
        if (form.contains(QStringLiteral("title")))
            album.title = form.value(QStringLiteral("title"));
        if (form.contains(QStringLiteral("brief")))
            album.brief = form.value(QStringLiteral("brief"));
        album.changed = Now();
        return Json(AlbumJson(album));
    }
    return Detail(405, QStringLiteral("Method not allowed."));
}

Reply AlbumServiceRole::ContentRoutes(const Request& request, int user, const QStringList& path) {
    const QByteArray& method = request.method;
    const QString what = path.value(3);
    if ((what == QLatin1String("list") || what == QLatin1String("listmore")) && method == "GET") {
        // The path is "album/api/pic/list/12", so the album id stands at index 4.
        const int albumId = IdAt(path, 4);
        if (!m_albums.contains(albumId))
            return Detail(404, QStringLiteral("Not found."));
        const QMap<QString, QString> query = request.queryItems();
        // The sales albums' review filter: "uncomplate=yes" or "audit=<state>".
        const bool incompleteOnly = query.value(QStringLiteral("uncomplate")) == QLatin1String("yes");
        // The value is compared with the model's audit state: "0" lists the waiting models, and an
        // empty value switches the filter off. Together with "uncomplate=yes" a model must meet
        // both.
        const QString audit = query.value(QStringLiteral("audit"));
        QList<Content> contents;
        for (const Content& c : m_contents) {
            const Model model = m_models.value(c.model);
            if (c.album != albumId || (incompleteOnly && !model.incomplete) ||
                (!audit.isEmpty() && model.audit != audit.toInt()))
                continue;
            contents << c;
        }
        // Paging comes after the filters, so "count" below is the number of filtered entries on
        // all pages. "id" is the album entry and "object_id" the model; "listmore" adds the
        // model's points and states.
        QJsonArray results;
        for (const Content& c :
             PageOf(contents, query.value(QStringLiteral("page")).toInt(), PageSizeOf(query))) {
            const Model model = m_models.value(c.model);
            QJsonObject entry{{QStringLiteral("id"), c.id},
                              {QStringLiteral("title"), model.name},
                              {QStringLiteral("object_id"), c.model},
                              {QStringLiteral("content_type"), kModelContent}};
            if (what == QLatin1String("listmore"))
                entry.insert(QStringLiteral("content_object"),
                             QJsonObject{{QStringLiteral("extras"),
                                          QJsonObject{{QStringLiteral("bonus_points"), model.bonusPoints},
                                                      {QStringLiteral("is_complate"), model.incomplete ? 0 : 1},
                                                      {QStringLiteral("audit_status"), model.audit}}}});
            results.append(entry);
        }
        return Json(QJsonObject{{QStringLiteral("count"), int(contents.size())},
                                {QStringLiteral("results"), results}});
    }
    if (what == QLatin1String("userList") && method == "GET") {
        // One object per album entry, so a model in two of the user's albums is listed twice.
        // There is no paging.
        QJsonArray objects;
        for (const Content& c : m_contents)
            if (OwnsAlbum(user, c.album))
                objects.append(QJsonObject{{QStringLiteral("object_id"), c.model},
                                           {QStringLiteral("content_type"), kModelContent}});
        return Json(objects);
    }
    if (path.size() == 3 && method == "POST") {
        const QMap<QString, QString> form = request.formFields();
        const int albumId = form.value(QStringLiteral("album")).toInt();
        const int modelId = form.value(QStringLiteral("object_id")).toInt();
        // Order of refusals: unknown album or model 404, no right to add 403, model already in the
        // album 400. The content id is used up only after all three have passed.
        if (!m_albums.contains(albumId) || !m_models.contains(modelId))
            return Detail(404, QStringLiteral("Not found."));
        if (!MayAddTo(user, albumId))
            return Detail(403, QStringLiteral("You do not have permission to perform this action."));
        for (const Content& c : m_contents)
            if (c.album == albumId && c.model == modelId)
                return Detail(400, QStringLiteral("Already in this album."));
        const Content content{m_nextContent++, albumId, modelId};
        m_contents.insert(content.id, content);
        m_albums[albumId].changed = Now();
        return Json(QJsonObject{{QStringLiteral("id"), content.id}}, 201);
    }
    const int contentId = IdAt(path, 3);
    if (path.size() == 4 && method == "DELETE") {
        if (!m_contents.contains(contentId))
            return Detail(404, QStringLiteral("Not found."));
        // Taking a model out is left to the owner of the album, while members of the enterprise
        // may add one.
        if (!OwnsAlbum(user, m_contents.value(contentId).album))
            return Detail(403, QStringLiteral("You do not have permission to perform this action."));
        // The check matters because the brackets would otherwise create an empty album under that
        // id. The time is set before the entry is removed, since the entry is what names the
        // album.
        if (m_albums.contains(m_contents.value(contentId).album))
            m_albums[m_contents.value(contentId).album].changed = Now();
        m_contents.remove(contentId);
        return Done();
    }
    return Detail(404, QStringLiteral("Not found."));
}

Reply AlbumServiceRole::ModelRoutes(const Request& request, int user, const QStringList& path) {
    const QByteArray& method = request.method;
    const QString what = path.value(2);
    if ((what == QLatin1String("list") || what == QLatin1String("listbymd5")) && method == "GET") {
        // The answer follows the order of the keys: "3,1" gives model 3, then model 1. Unknown
        // keys are left out without an error, and one md5 shared by several models gives all of
        // them.
        const QStringList keys = path.value(3).split(QLatin1Char(','), Qt::SkipEmptyParts);
        QJsonArray models;
        for (const QString& key : keys)
            for (const Model& m : m_models)
                if (what == QLatin1String("list") ? m.id == key.toInt() : m.md5 == key)
                    models.append(ModelJson(m));
        return Json(models);
    }
    if (what == QLatin1String("noalbum") && method == "GET") {
        QList<Model> loose;
        for (const Model& m : m_models) {
            // A model is loose when no album entry names it, in whichever user's album that may
            // be.
            bool inAlbum = false;
            for (const Content& c : m_contents)
                inAlbum = inAlbum || c.model == m.id;
            if (m.user == user && !inAlbum)
                loose << m;
        }
        const QMap<QString, QString> query = request.queryItems();
        QJsonArray results;
        for (const Model& m : PageOf(loose, query.value(QStringLiteral("page")).toInt(), PageSizeOf(query)))
            results.append(ModelJson(m));
        return Json(
            QJsonObject{{QStringLiteral("count"), int(loose.size())}, {QStringLiteral("results"), results}});
    }
    if (what == QLatin1String("album") && method == "POST")
        return ReceiveUpload(request, user, IdAt(path, 3));
    if (what == QLatin1String("ucheck") && method == "POST")
        return UploadCheck(request, IdAt(path, 3));
    if (what == QLatin1String("dcheck") && method == "GET") {
        const int modelId = IdAt(path, 3);
        if (!m_models.contains(modelId))
            return Detail(404, QStringLiteral("Not found."));
        // Whether the max and the skp file may be downloaded, as set on the seeded model; the user
        // plays no part in the answer.
        const Model m = m_models.value(modelId);
        return Json(QJsonObject{{QStringLiteral("max"), m.mayMax}, {QStringLiteral("skp"), m.maySkp}});
    }
    const int modelId = IdAt(path, 2);
    if (path.size() == 3 && method == "DELETE") {
        if (!m_models.contains(modelId))
            return Detail(404, QStringLiteral("Not found."));
        if (m_models.value(modelId).user != user)
            return Detail(403, QStringLiteral("You do not have permission to perform this action."));
        m_models.remove(modelId);
        // Removes the model from all albums as well. An entry left behind would still be counted
        // and listed, with a default Model in its place.
        for (auto it = m_contents.begin(); it != m_contents.end();)
            it = it->model == modelId ? m_contents.erase(it) : std::next(it);
        return Done();
    }
    return Detail(404, QStringLiteral("Not found."));
}

Reply AlbumServiceRole::ReceiveUpload(const Request& request, int user, int albumId) {
    // Each upload is recorded, refused ones too, with what was parsed and the status sent. The
    // reply is therefore only prepared in the branches below and returned at the single end, after
    // the record is made.
    Upload upload;
    upload.album = albumId;
    upload.user = user;
    Reply reply;
    bool accepted = false;
    if (!ParseMultipart(request, upload.fields, upload.files))
        reply = Detail(400, QStringLiteral("Not a multipart form."));
    else if (!m_albums.contains(albumId))
        reply = Detail(404, QStringLiteral("Not found."));
    else if (!MayAddTo(user, albumId))
        reply = Detail(403, QStringLiteral("You do not have permission to perform this action."));
    else
        accepted = true;
    if (accepted) {
        Model model;
        model.id = m_nextModel++;
        model.user = user;
        model.name = upload.fields.value(QStringLiteral("name"));
        model.category = upload.fields.value(QStringLiteral("category")).toInt();
        // A form may carry more than one of these files. Each sets its own path, but there is one
        // md5 per model, so the last kind present in this order decides it.
        for (const char* kind : {"skp", "max", "ue4"}) {
            const QString field = QString::fromLatin1(kind) + QStringLiteral("_model");
            if (!upload.files.contains(field))
                continue;
            const QByteArray sent = upload.files.value(field).fileName;
            // Only the part after the last slash is kept: "scenes/chair.max" becomes
            // "upload/chair.max". Without a slash lastIndexOf gives -1, and mid(0) takes the whole
            // name.
            const QString stored =
                QStringLiteral("upload/") + QString::fromUtf8(sent.mid(sent.lastIndexOf('/') + 1));
            (field == QLatin1String("max_model")   ? model.maxModel
             : field == QLatin1String("ue4_model") ? model.ue4Model
                                                   : model.skpModel) = stored;
            // The field names differ by kind: "md5" belongs to the skp file, "max_md5" and
            // "ue4_md5" to the others. An absent field leaves the md5 empty.
            model.md5 = upload.fields.value(field == QLatin1String("skp_model")
                                                ? QStringLiteral("md5")
                                                : QString::fromLatin1(kind) + QStringLiteral("_md5"));
        }
        // Just a name made from the id, such as "upload/thumb_12.png"; no picture is stored under
        // it.
        model.thumb200 = QStringLiteral("upload/thumb_%1.png").arg(model.id);
        m_models.insert(model.id, model);
        const Content content{m_nextContent++, albumId, model.id};
        m_contents.insert(content.id, content);
        // The new model as the album lists show it, with its album entry.
        QJsonObject item = ModelJson(model);
        item.insert(QStringLiteral("status"), 201);
        // The id of the album entry, not of the model: it is the one that DELETE on
        // "album/api/pic/<id>" expects.
        item.insert(QStringLiteral("albumPicId"), content.id);
        reply = Json(item, 201);
    }
    // The accepted flag and the error replies meet here: `reply` is set in each case, so the
    // record has the status the client sees.
    upload.status = reply.status;
    m_uploads.append(upload);
    return reply;
}

Reply AlbumServiceRole::UploadCheck(const Request& request, int albumId) {
    QJsonArray disabled, colls, exists;
    const QStringList md5s =
        request.formFields().value(QStringLiteral("md5s")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& md5 : md5s) {
        // A disabled md5 is reported as such even if a model has it, with id 0 as no model is
        // looked up.
        if (m_disabledMd5.contains(md5)) {
            disabled.append(QJsonObject{{QStringLiteral("id"), 0}, {QStringLiteral("md5"), md5}});
            continue;
        }
        // The first model with the md5 decides, and the break keeps it to one entry per md5. If
        // that model is in the album asked about, it goes to "exists", otherwise to "colls". An
        // md5 no model has appears in no list, which tells the client that the service does not
        // know it.
        for (const Model& m : m_models) {
            if (m.md5 != md5)
                continue;
            bool here = false;
            for (const Content& c : m_contents)
                here = here || (c.album == albumId && c.model == m.id);
            (here ? exists : colls)
                .append(QJsonObject{{QStringLiteral("id"), m.id}, {QStringLiteral("md5"), md5}});
            break;
        }
    }
    return Json(QJsonObject{{QStringLiteral("disabled"), disabled},
                            {QStringLiteral("colls"), colls},
                            {QStringLiteral("exists"), exists}});
}

Reply AlbumServiceRole::TagRoutes(const Request& request, int user, const QStringList& path) {
    const QByteArray& method = request.method;
    if (path.value(2) == QLatin1String("hot") && method == "GET") {
        QJsonArray tags;
        for (int id : std::as_const(m_hotTags))
            tags.append(QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("name"), m_tags.value(id)}});
        return Json(tags);
    }
    if (path.value(2) != QLatin1String("album"))
        return Detail(404, QStringLiteral("Not found."));
    if (path.value(3) == QLatin1String("mine") && method == "GET") {
        QList<int> ids = m_userTags.value(user);
        // TagIdOf counts ids upward, so sorting by id lists the tags from the oldest to the
        // newest, whatever order the user got them in.
        std::sort(ids.begin(), ids.end());
        QJsonArray tags;
        for (int id : std::as_const(ids))
            tags.append(QJsonObject{{QStringLiteral("id"), id}, {QStringLiteral("name"), m_tags.value(id)}});
        return Json(tags);
    }
    const int albumId = IdAt(path, 3);
    if (method != "POST" || !m_albums.contains(albumId))
        return Detail(404, QStringLiteral("Not found."));
    if (!MayAddTo(user, albumId))
        return Detail(403, QStringLiteral("You do not have permission to perform this action."));
    // Split before decoding: each tag arrives encoded on its own between raw "," separators.
    QList<int> ids;
    // "red%2Cblue,oak" gives the two tags "red,blue" and "oak". Decoding first would make three of
    // them. Empty pieces are skipped, so an empty or absent field gives no tags.
    for (const QByteArray& raw : RawField(request.body, "tags").split(',')) {
        const QString name = Decoded(raw);
        if (name.isEmpty())
            continue;
        const int id = TagIdOf(name);
        ids << id;
        // A tag used on an album also joins the signed-in user's own list, once. It stays there
        // when the album later loses it.
        if (!m_userTags[user].contains(id))
            m_userTags[user].append(id);
    }
    // Replaces the album's tags as a whole; a request without tags clears them.
    m_albums[albumId].tags = ids;
    return Done();
}
