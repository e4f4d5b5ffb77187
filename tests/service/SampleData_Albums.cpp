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

const char* const kSalesTitles[] = {"原创沙发", "客厅套装", "卧室套装", "灯具精品", "软装搭配", "书房系列"};
const char* const kEnterpriseTitles[] = {"项目素材库", "团队灯具", "样板间素材", "材质参考", "常用家具"};
const char* const kFeaturedWords[] = {"设计灵感", "家装案例", "软装精选", "空间美学", "现代家居", "北欧生活",
                                      "新中式", "轻奢风尚", "原木之家", "工业风"};
const char* const kFeaturedTags[] = {"现代", "北欧", "中式", "简约", "复古", "工业", "轻奢", "田园"};

} // namespace

void SampleData::AddKindAlbumsAndFeatured(QRandomGenerator& random) {
    QList<int> mineModels;
    for (const Model& m : m_models)
        if (m.mine)
            mineModels << m.id;
    int nextId = 3001;
    // Sales albums of the account's own models, in every review state.
    for (int k = 0; k < kSalesAlbums; ++k) {
        Album a;
        a.id = nextId++;
        a.title = QString::fromUtf8(kSalesTitles[k % std::size(kSalesTitles)]);
        a.brief = QStringLiteral("原创模型，可出售");
        a.mine = true;
        a.types = 2;
        const int n = qMin(int(mineModels.size()), 6 + k * 2);
        for (int j = 0; j < n; ++j)
            a.modelIds << mineModels.at((k * 5 + j) % mineModels.size());
        for (int j = 0; j < qMin(4, n); ++j)
            a.covers << ThumbPath(a.modelIds.at(j));
        a.tags = QString::fromUtf8(kFeaturedTags[k % std::size(kFeaturedTags)]);
        m_albums.append(a);
    }
    // The enterprise's albums, the account being its owner.
    for (int k = 0; k < kEnterpriseAlbums; ++k) {
        Album a;
        a.id = nextId++;
        a.title = QString::fromUtf8(kEnterpriseTitles[k % std::size(kEnterpriseTitles)]);
        a.brief = QStringLiteral("团队共享的模型");
        a.mine = true;
        a.types = 3;
        const int n = 4 + random.bounded(12);
        for (int j = 0; j < n; ++j) {
            const int id = m_models.at(random.bounded(m_models.size())).id;
            if (!a.modelIds.contains(id))
                a.modelIds << id;
        }
        for (int j = 0; j < (k % 2 ? 1 : 4); ++j)
            a.covers << ThumbPath(a.modelIds.at(j));
        m_albums.append(a);
    }
    // Other users' albums until the general list (the search albums in it) holds the featured count.
    int general = int(m_searchAlbums.size());
    for (const Album& a : m_albums)
        general += a.types != 3 ? 1 : 0;
    for (int k = 0; general < kFeaturedAlbums; ++k, ++general) {
        Album a;
        a.id = nextId++;
        a.title = QString::fromUtf8(kFeaturedWords[k % std::size(kFeaturedWords)]) +
                  QString::number(1 + k / int(std::size(kFeaturedWords)));
        a.brief = QStringLiteral("设计师分享的精选模型");
        a.generalListOnly = true;
        const int n = 3 + random.bounded(10);
        for (int j = 0; j < n; ++j) {
            const int id = m_models.at(random.bounded(m_models.size())).id;
            if (!a.modelIds.contains(id))
                a.modelIds << id;
        }
        for (int j = 0; j < (k % 3 == 1 ? 1 : 4) && j < a.modelIds.size(); ++j)
            a.covers << ThumbPath(a.modelIds.at(j));
        a.tags = QString::fromUtf8(kFeaturedTags[k % std::size(kFeaturedTags)]);
        m_albums.append(a);
    }
}

void SampleData::InstallAlbums(TestService& service) const {
    AlbumServiceRole& role = (new AlbumRoleHolder(service))->role;
    role.AddUser(m_account.id, m_account.token);
    role.SetUserName(m_account.id, m_account.nickname);
    role.AddUser(m_member.id, m_member.token);
    role.SetUserName(m_member.id, m_member.nickname);
    role.AddEnterprise(m_account.id, {m_member.id});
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
        // Of the account's own, those still to be completed make the left column's sales hint.
        model.incomplete = !m.complete;
        model.audit = m.audit;
        role.AddModel(model);
    }
    // One album of the sample in the role; the tags the sample gives it.
    auto add = [this, &role](const Album& a, bool recommended) {
        AlbumServiceRole::Album album;
        album.id = a.id;
        album.user = OwnerOf(a, m_account);
        album.title = a.title;
        album.brief = a.brief;
        album.types = a.types;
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
        // Other users' first albums are the recommended ones.
        const QStringList tags = add(a, !a.mine && !a.generalListOnly);
        // The styles are the service's hot tags.
        if (!tags.isEmpty() && !hotTags.contains(tags.first()))
            hotTags << tags.first();
        // The account follows a few of the other users' albums.
        if (!a.mine && collected < kCollectedAlbums) {
            role.Collect(m_account.id, a.id);
            ++collected;
        }
    }
    for (const Album& a : m_searchAlbums)
        add(a, false);
    role.SetHotTags(hotTags);
    role.Install();
}
