#pragma once

#include "TestService.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

// A populated service for the demo, tools/screens and tests that want one: categories of both editions,
// a few hundred models with drawn thumbnails, albums, news, one account and no update. Everything follows from
// the seed, so two runs with one seed serve the same bytes.
//
// Install() adds handlers to a TestService; a test may add its own afterwards (a handler set later for the
// same path replaces the sample one). Grow it here when a later window needs more of the service.
class SampleData {
public:
    static constexpr quint32 kDefaultSeed = 20240601;
    // The sample account's points: enough for a few priced downloads.
    static constexpr int kAccountPoints = 60;
    // The sample account's unread notices, and the users the service counts online.
    static constexpr int kAccountUnreadNotices = 3;
    static constexpr int kOnlineUsers = 1286;
    // The sample account's own albums (two pages of the album list), and the one of them that holds the
    // most models.
    static constexpr int kMineAlbums = 150;
    static constexpr int kLargeAlbumModels = 230;
    // Other designers' albums that no recommended list holds, all named with this word, so an album search
    // for it fills two pages of results; some textures carry the word too.
    static constexpr int kSearchAlbums = 150;
    static constexpr const char* kSearchWord = "Loft";
    // The account's sales albums and the albums of its enterprise (the account owns it; the member account
    // belongs to it), the other users' albums it collected, and the albums of the general list (the
    // featured albums: every album but the enterprise's, the search albums among them).
    static constexpr int kSalesAlbums = 6;
    static constexpr int kEnterpriseAlbums = 5;
    static constexpr int kCollectedAlbums = 12;
    static constexpr int kFeaturedAlbums = 400;

    struct Account {
        QString user; // what the user types
        QString password;
        int id = 0;       // the login service's user id
        QString name;     // the name the login service returns and the design service signs in with
        QString nickname; // the design service's display name
        QString token;    // the design service's session token
    };
    struct Category {
        int id = 0;
        QString name;
        int parent = 0;
    };
    struct Model {
        int id = 0;
        QString name;
        int categoryId = 0;         // a Generic second-level category
        int interiorCategoryId = 0; // an Interior category that ends its branch
        int price = 0;              // points; 0 is free
        QString createDate;
        bool mine = false; // uploaded by the sample account
        // The Interior review state: "is_complate" and "audit_status" (0 waiting, 1 passed, 2 refused).
        bool complete = true;
        int audit = 1;
        int style = 0;     // the value id of its "风格" attribute, 0 for none
        int material = 0;  // the value id of its "材质" attribute, 0 for none
        bool hasMax = false; // has a 3ds Max file beside its SketchUp file
        bool texture = false; // a texture: its file is a picture
    };
    struct Album {
        int id = 0;
        QString title;
        QString brief;
        QList<int> modelIds; // distinct
        bool mine = false;
        QString tags;
        // The album's "cover" parts: thumbnail paths on the static host, sent below the album's "media_url"
        // or, with absoluteCovers, as whole "http:" addresses.
        QStringList covers;
        bool absoluteCovers = false;
        int types = 1; // 1 collection, 2 sales, 3 enterprise (the account's enterprise)
        bool generalListOnly = false; // another user's album that the Generic recommended list leaves out
    };

    explicit SampleData(quint32 seed = kDefaultSeed);

    void Install(TestService& service) const;

    const Account& account() const { return m_account; }
    // A second account: a member of the account's enterprise, not its owner.
    const Account& member() const { return m_member; }
    const QList<Category>& genericCategories() const { return m_generic; }
    const QList<Category>& interiorCategories() const { return m_interior; }
    const QList<Model>& models() const { return m_models; }
    // The textures of the Interior texture search ("categorytype" 4); only their names, ids and prices
    // count.
    const QList<Model>& textures() const { return m_textures; }
    const QList<Album>& albums() const { return m_albums; }
    const QList<Album>& searchAlbums() const { return m_searchAlbums; }

    // Paths on the static host, under the service's "/static/".
    static QString ThumbPath(int modelId);
    static QString ModelFilePath(int modelId);
    static QString MaxFilePath(int modelId);
    static QString TextureFilePath(int textureId);
    // What the static host sends for a model or texture file at that request path ("/static/upload/...").
    static QByteArray ModelFileBody(const QByteArray& path);
    // The models that pass the filters a model page sends: the keyword "name", "isFree" (1 the priced
    // models, 0 the free ones), "cloudType" (2 the models with a 3ds Max file) and "attributes" (every
    // chosen value, as "group:value" pairs or, on the design service, value ids alone).
    static QList<const Model*> Filtered(QList<const Model*> models, const QMap<QString, QString>& fields);
    // Picture n of a model's detail record, small or large.
    static QString PicturePath(int modelId, int n, bool large);
    // The model's thumbnail: a PNG drawn from the seed and the id (no text, so no font is needed).
    QByteArray Thumbnail(int modelId, int size) const;

    // The Generic top categories hang under this id, as the service sends them.
    static constexpr int kGenericRoot = 597;

private:
    // The album role of the tests' service, seeded with the sample's account, models and albums.
    void InstallAlbums(TestService& service) const;
    // The sales and enterprise albums of the account and the other users' albums that fill the general list,
    // drawn after the others so those stay as they were.
    void AddKindAlbumsAndFeatured(QRandomGenerator& random);
    QList<const Model*> ModelsIn(const QList<int>& genericIds, const QList<int>& interiorIds) const;
    QList<int> WithChildren(const QList<Category>& categories, int id) const;

    quint32 m_seed;
    Account m_account;
    Account m_member;
    QList<Category> m_generic;
    QList<Category> m_interior;
    QList<Model> m_models;
    QList<Model> m_textures;
    QList<Album> m_albums;
    QList<Album> m_searchAlbums;
};
