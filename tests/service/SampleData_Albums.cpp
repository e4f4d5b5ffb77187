// The sample's albums are served by the tests' own album role, so the demo creates albums, collects models
// and counts an album's models as the tests' service does.
#include "AlbumServiceRole.h"
#include "SampleData.h"

#include <QObject>
#include <QStringList>

namespace {

// Keeps the role alive as long as the service whose routes lead to it.
class AlbumRoleHolder : public QObject {
public:
    explicit AlbumRoleHolder(TestService& service) : QObject(&service), role(service) {}
    AlbumServiceRole role;
};

// The owner of an album of another user, as the album's creator shows it.
int OwnerOf(const SampleData::Album& album, const SampleData::Account& account) {
    return album.mine ? account.id : 2000 + album.id;
}

} // namespace

void SampleData::InstallAlbums(TestService& service) const {
    AlbumServiceRole& role = (new AlbumRoleHolder(service))->role;
    role.AddUser(m_account.id, m_account.token);
    role.SetUserName(m_account.id, m_account.nickname);
    for (const Model& m : m_models) {
        AlbumServiceRole::Model model;
        model.id = m.id;
        model.user = m.mine ? m_account.id : 1;
        model.name = m.name;
        model.category = m.interiorCategoryId;
        model.bonusPoints = m.price;
        model.thumb200 = ThumbPath(m.id);
        model.thumb800 = ThumbPath(m.id);
        model.skpModel = ModelFilePath(m.id);
        model.maxModel = m.hasMax ? MaxFilePath(m.id) : QString();
        // The account's models still to be completed: the left column's sales hint.
        model.incomplete = m.mine && !m.complete;
        role.AddModel(model);
    }
    // One album of the sample in the role; the tags the sample gives it.
    auto add = [this, &role](const Album& a, bool recommended) {
        AlbumServiceRole::Album album;
        album.id = a.id;
        album.user = OwnerOf(a, m_account);
        album.title = a.title;
        album.brief = a.brief;
        for (const QString& cover : a.covers)
            album.covers << (a.absoluteCovers ? role.MediaUrl() + cover : cover);
        album.top = recommended;
        const QStringList tags = a.tags.split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (const QString& tag : tags)
            album.tags << role.AddUserTag(album.user, tag);
        if (!a.mine)
            role.SetUserName(album.user, QStringLiteral("设计师"));
        role.AddAlbum(album);
        for (int modelId : a.modelIds)
            role.AddContent(a.id, modelId);
        return tags;
    };
    QStringList hotTags;
    int collected = 0;
    for (const Album& a : m_albums) {
        // Other users' albums are the recommended ones.
        const QStringList tags = add(a, !a.mine);
        // The styles are the service's hot tags.
        if (!tags.isEmpty() && !hotTags.contains(tags.first()))
            hotTags << tags.first();
        // The account follows two of the other users' albums.
        if (!a.mine && collected < 2) {
            role.Collect(m_account.id, a.id);
            ++collected;
        }
    }
    for (const Album& a : m_searchAlbums)
        add(a, false);
    role.SetHotTags(hotTags);
    role.Install();
}
