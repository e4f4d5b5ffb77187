#pragma once

#include "TestService.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

class QJsonObject;

// The album side of the design service, kept in memory: users known by their design token, their albums,
// models, album contents (a model linked into an album), tags, collected albums and the multipart uploads
// into albums. Install() routes the album, model and tag paths of the design role ("album/api...",
// "model/api/...", "tag/api/...", with one or two slashes after "/design") to it; other paths of the
// service keep their fixtures and handlers, while a path under those prefixes that it does not know is
// answered 404.
//
// Rights are the service's: a change to another user's album (modify, delete, tags, adding or removing a
// model, an upload into it) or the deletion of another user's model is answered 403 with
// {"detail": "..."}; a request without a known token gets 401, an unknown album or model 404. An
// enterprise's albums (kind 3) belong to its owner; its members list them ("album/api/list/biz/"), upload
// and add models into them and change their title and tags, while their introduction, their deletion and
// taking models out stay the owner's.
//
// The general album list ("album/api/list/more", the featured and searched albums) holds every album but the
// enterprises' and sorts by "coll" (collections), "view" (a view count drawn from the id) or "time" (newest
// first).
//
// Tests seed it with the Add... calls or a JSON seed (LoadSeed), and read back what arrived. Every call
// is thread-safe: the handlers run on the service's thread.
class AlbumServiceRole {
public:
    struct Album {
        int id = 0; // 0: the next free id
        int user = 0;
        QString title;
        QString brief;
        int types = 1;    // 1 collection, 2 sales, 3 enterprise
        QList<int> tags;  // tag ids
        bool top = false; // on the recommended list
        // The album's "cover" paths (relative to the media address unless absolute); when none are set, the
        // thumbnails of its first four models.
        QStringList covers;
        // When the service last changed the album (created, renamed, a model in or out), in local time
        // "yyyy-MM-ddThh:mm:ss"; empty for an album the test seeded, which is dated from its id.
        QString changed;
    };
    struct Model {
        int id = 0; // 0: the next free id
        int user = 0;
        QString name;
        QString md5;
        int category = 0;
        int bonusPoints = 0;
        QString thumb200; // relative to the media address unless absolute
        QString thumb800;
        QString skpModel;
        QString maxModel;
        QString ue4Model;
        bool incomplete = false; // counted by "album/api/uncomplate/model/"
        int audit = 1;           // the review: 0 waiting, 1 passed, 2 refused
        bool maySkp = true;      // the download check's "skp" and "max"
        bool mayMax = true;
    };
    struct Content {
        int id = 0; // the album entry id
        int album = 0;
        int model = 0;
    };
    struct UploadedFile {
        QByteArray fileName; // as sent: the client's local path in its local code page
        QByteArray data;
    };
    struct Upload {
        int album = 0;
        int user = 0;
        int status = 0; // the HTTP status answered
        QMap<QString, QString> fields;
        QMap<QString, UploadedFile> files;
    };

    explicit AlbumServiceRole(TestService& service);
    // Waits for a request it is answering; later requests of its routes get 503.
    ~AlbumServiceRole();

    // Routes the role's paths of the service to this object.
    void Install();
    // Forgets every user, album, model, tag and upload.
    void Reset();

    // ---- Seeding ----
    void AddUser(int userId, const QString& token);
    // The name an album's "creator" carries (none unless set).
    void SetUserName(int userId, const QString& name);
    int AddAlbum(Album album);
    int AddAlbum(int userId, const QString& title, int types = 1);
    int AddModel(Model model);
    int AddModel(int userId, const QString& name, const QString& md5 = QString(), int bonusPoints = 0);
    // Links the model into the album; returns the album entry id.
    int AddContent(int albumId, int modelId);
    // The tag of that name (made when new), among the user's own tags.
    int AddUserTag(int userId, const QString& name);
    // The service's hot tags in this order (made when new); returns their ids.
    QList<int> SetHotTags(const QStringList& names);
    void Collect(int userId, int albumId);
    // The enterprise of that owner, with these members (the owner counts as one).
    void AddEnterprise(int ownerId, const QList<int>& members);
    // Files of this MD5 are refused by the upload pre-check as "disabled".
    void DisableMd5(const QString& md5);
    // Entries per page when a request names no page size (100 unless set).
    void SetDefaultPageSize(int size);
    // Every answer of the role waits this long first (0, the start: none), as a slow service would.
    void SetDelay(int milliseconds);
    // Seeds from a JSON document (see tests/service/fixtures/albums/seed.json); false when it is not one.
    bool LoadSeed(const QByteArray& json);
    static QString DefaultSeedPath();

    // ---- What the service holds ----
    QList<Album> Albums() const;
    bool HasAlbum(int albumId) const;
    Album AlbumOf(int albumId) const; // id 0 when unknown
    QList<Model> Models() const;
    bool HasModel(int modelId) const;
    QList<Content> ContentsOf(int albumId) const;
    QStringList TagNamesOf(int albumId) const;
    QList<int> CollectedBy(int userId) const;
    QList<Upload> Uploads() const;
    // The media address in front of relative model addresses (the static role's base).
    QString MediaUrl() const;

private:
    using Request = TestService::Request;
    using Reply = TestService::Reply;

    Reply Handle(const Request& request);
    Reply Route(const Request& request, int user, const QStringList& path);
    Reply AlbumRoutes(const Request& request, int user, const QStringList& path);
    Reply ContentRoutes(const Request& request, int user, const QStringList& path);
    Reply ModelRoutes(const Request& request, int user, const QStringList& path);
    Reply TagRoutes(const Request& request, int user, const QStringList& path);
    Reply ReceiveUpload(const Request& request, int user, int albumId);
    Reply UploadCheck(const Request& request, int albumId);

    // Callers hold the mutex.
    int TagIdOf(const QString& name);
    QJsonObject AlbumJson(const Album& album) const;
    QJsonObject ModelJson(const Model& model) const;
    QList<Album> FilteredAlbums(const QMap<QString, QString>& query, const QList<Album>& albums) const;
    // One page of the albums that pass the query's filters; with colls, the "colls" of that user.
    Reply AlbumPage(const QMap<QString, QString>& query, const QList<Album>& albums,
                    const QList<int>* colls = nullptr) const;
    bool OwnsAlbum(int user, int albumId) const;
    // An enterprise album of the user's enterprise (the user its owner or a member).
    bool InEnterpriseOf(int user, int albumId) const;
    // Models may go into the album: the user's own, or one of the user's enterprise.
    bool MayAddTo(int user, int albumId) const;
    // The owner of the user's enterprise; the user itself when it belongs to none.
    int BizOwnerOf(int user) const;
    // The users who collected the album.
    int CollectionsOf(int albumId) const;
    int PageSizeOf(const QMap<QString, QString>& query) const;

    // What the routes hold: a fixture's role usually goes before the service it is a member beside, while
    // the service's thread may still be answering a request left by the client.
    struct Presence {
        QMutex mutex;
        AlbumServiceRole* role = nullptr;
    };

    TestService& m_service;
    std::shared_ptr<Presence> m_presence;
    mutable QMutex m_mutex;
    QMap<QString, int> m_users; // token -> user id
    QMap<int, QString> m_userNames;
    QMap<int, Album> m_albums;
    QMap<int, Model> m_models;
    QMap<int, Content> m_contents;
    QMap<int, QString> m_tags;        // tag id -> name
    QMap<int, QList<int>> m_userTags; // user -> tag ids
    QList<int> m_hotTags;
    QMap<int, QList<int>> m_collected; // user -> album ids
    QMap<int, int> m_bizOwner;         // enterprise member or owner -> owner
    QSet<QString> m_disabledMd5;
    QList<Upload> m_uploads;
    int m_nextAlbum = 1;
    int m_nextModel = 1;
    int m_nextContent = 1;
    int m_nextTag = 1;
    int m_pageSize = 100;
    int m_delayMs = 0;
};
