/*
 * Builds a made-up design library from a seed and answers a client's requests with it. The
 * constructor draws category trees, models, textures and albums, later steps using the ids made
 * before them. Install copies the finished object into a shared pointer that the request handlers
 * keep, so they answer from fixed data after the original is gone. Most catalogue requests pass
 * through one chain: WithChildren widens a category to its branch, ModelsIn picks models, Filtered
 * narrows them, and a page is cut. What can change, such as points and unread notices, lives in
 * the service roles Install fills.
 */
#include "SampleData.h"
#include "InteriorServiceRole.h"
#include "NewsServiceRole.h"
#include "TeamProjectService.h"
#include "UploadServiceRole.h"
#include "WebPopupServiceRole.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLinearGradient>
#include <QPainter>
#include <QPolygon>
#include <QRandomGenerator>
#include <QSet>
#include <QUrlQuery>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>

namespace {

// The top-level names of the two editions' trees. The texture branch is found by comparing names
// with kTextureTop, so that entry must stay in both lists, spelled the same; without it there
// would be no leaves to file textures under.
const char* const kGenericTops[] = {"商品模型", "材质贴图", "建筑模型", "规划模型", "景观园林",
                                    "展览道具", "工业游戏", "室内空间", "其他单品", "节点详图"};
const char* const kGenericSubs[] = {"家具", "灯具", "装饰", "洁具", "电器", "植物"};
const char* const kInteriorTops[] = {"商品模型", "室内空间", "硬装造型", "工艺节点",
                                     "其他单品", "材质贴图", "楼盘户型"};
const char* const kInteriorSubs[] = {"客厅", "卧室", "餐厅", "厨房", "卫浴"};
// Models are drawn by position in kStyles and kThings, so reordering or resizing either changes
// the sample for a given seed. The detail record also indexes them with id % 8 and id % 16, so
// they need at least 8 and 16 entries.
const char* const kStyles[] = {"现代", "北欧", "中式", "简约", "复古", "工业", "轻奢", "田园"};
const char* const kThings[] = {"沙发", "餐桌", "吊灯",   "书柜", "双人床", "休闲椅", "茶几", "地毯",
                               "花瓶", "窗帘", "落地灯", "衣柜", "电视柜", "盆栽",   "浴缸", "屏风"};
// The sample's attribute groups, the same for every category: group 31 "风格" with the first three styles,
// group 32 "材质". A value's id is the group's id times 100 plus its place from 1.
constexpr int kStyleGroup = 31;
constexpr int kMaterialGroup = 32;
// Styles past this count exist in names only: their models get style 0, so no style filter finds
// them.
constexpr int kAttributeStyles = 3;
const char* const kMaterials[] = {"木", "金属", "布艺"};
// The material of each thing, as a place in kMaterials from 1; 0 for none of them.
const int kThingMaterials[] = {3, 1, 2, 1, 1, 3, 1, 3, 2, 3, 2, 1, 1, 0, 0, 1};
const char* const kTextureWords[] = {"木纹", "大理石", "布纹", "墙纸", "瓷砖", "皮革"};
// The top category of both editions that holds the textures, and the shades of a kind of texture.
const char* const kTextureTop = "材质贴图";
// One shade for each of the three entries the interior loop makes under a kind of texture; a
// shorter list would be read past its end.
const char* const kShades[] = {"浅色", "中性", "深色"};
const char* const kAlbumWords[] = {"客厅灵感", "卧室精选", "北欧风格", "中式家具", "灯具合集",
                                   "绿植角落", "餐厅布置", "书房整理", "样板间",   "收藏夹"};

constexpr int kModelCount = 320;
constexpr int kTextureCount = 48;
// The account's points before its first purchase.
constexpr int kAlbumCount = 16;

QString Text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

QByteArray Json(const QJsonValue& value) {
    if (value.isArray())
        return QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}

// The fields of a request, from the query and a form body alike.
QMap<QString, QString> Fields(const TestService::Request& r) {
    // A key present in both places takes the form's value, since the form is inserted last.
    QMap<QString, QString> fields = r.queryItems();
    const QMap<QString, QString> form = r.formFields();
    for (auto it = form.cbegin(); it != form.cend(); ++it)
        fields.insert(it.key(), it.value());
    return fields;
}

// The fallback stands in for a key that is missing, empty or not a number; a 0 that was sent is
// kept.
int IntField(const QMap<QString, QString>& fields, const char* key, int fallback) {
    bool ok = false;
    const int value = fields.value(QString::fromLatin1(key)).toInt(&ok);
    return ok ? value : fallback;
}

} // namespace

// The draws from one generator follow each other, so the same seed gives the same library again,
// and a draw added, removed or moved shifts whatever is drawn after it. The seed is also kept,
// because Thumbnail derives its drawings from it later.
SampleData::SampleData(quint32 seed) : m_seed(seed) {
    QRandomGenerator random(seed);

    m_account.user = QStringLiteral("demo");
    m_account.password = QStringLiteral("demo1234");
    m_account.id = 1001;
    m_account.name = QStringLiteral("demo");
    m_account.nickname = QStringLiteral("演示用户");
    m_account.token = QStringLiteral("sample-design-token-%1").arg(seed);
    m_member.user = QStringLiteral("member");
    m_member.password = QStringLiteral("demo1234");
    m_member.id = 1002;
    m_member.name = QStringLiteral("member");
    m_member.nickname = QStringLiteral("企业成员");
    m_member.token = QStringLiteral("sample-member-token-%1").arg(seed);

    // Ids rise from a separate start for each level, and the gaps keep them apart: the generic
    // tops get 601 to 610, their children 1001 to at most 1050.
    int nextId = 600;
    QList<int> genericTops;
    m_generic.append({kGenericRoot, QStringLiteral("模型"), 0});
    for (const char* top : kGenericTops) {
        genericTops << ++nextId;
        m_generic.append({nextId, Text(top), kGenericRoot});
    }
    nextId = 1000;
    for (int t = 0; t < genericTops.size(); ++t) {
        const int subs = 3 + int(random.bounded(3));
        // The textures' top holds kinds of texture, the others kinds of thing.
        const bool textures = Text(kGenericTops[t]) == Text(kTextureTop);
        // The first name shifts with the top, so neighbouring tops differ: top 2 with three
        // children gets 装饰, 洁具 and 电器.
        for (int s = 0; s < subs; ++s)
            m_generic.append({++nextId,
                              textures ? Text(kTextureWords[s % std::size(kTextureWords)])
                                       : Text(kGenericSubs[(t + s) % std::size(kGenericSubs)]),
                              genericTops.at(t)});
    }

    nextId = 2000;
    QList<int> interiorTops;
    for (const char* top : kInteriorTops) {
        interiorTops << ++nextId;
        m_interior.append({nextId, Text(top), 0});
    }
    // Below each page's top entry three levels: rooms, things in them, and styles of a thing; the first
    // thing of every room has no styles, so it ends its branch at the second level.
    nextId = 2100;
    // With seven tops of five rooms, rooms take 2101 to 2135, things 3001 to 3105 and styles 4001
    // to 4140. Longer name lists must keep each run below the next start, because WithChildren
    // follows parent ids alone and would mix branches that shared one.
    int thingId = 3000;
    int styleId = 4000;
    int room = 0;
    for (int topId : interiorTops) {
        // The textures' top holds kinds of texture in their shades where the others hold rooms and things.
        const bool textures = m_interior.at(interiorTops.indexOf(topId)).name == Text(kTextureTop);
        // Counts within one top, while room runs on across the tops, so a room name holds other
        // things under another top: room 0 has things 0, 1 and 2, room 5 has 15, 0 and 1.
        int kind = 0;
        for (const char* sub : kInteriorSubs) {
            const int roomId = ++nextId;
            const QString word = Text(kTextureWords[kind++ % std::size(kTextureWords)]);
            m_interior.append({roomId, textures ? word : Text(sub), topId});
            for (int t = 0; t < 3; ++t) {
                const int thing = ++thingId;
                m_interior.append({thing,
                                   textures ? Text(kShades[t]) + word
                                            : Text(kThings[(room * 3 + t) % std::size(kThings)]),
                                   roomId});
                if (t == 0)
                    continue;
                for (int k = 0; k < 2; ++k)
                    m_interior.append({++styleId, Text(kStyles[(room + t + k) % std::size(kStyles)]), thing});
            }
            ++room;
        }
    }

    // In the generic tree whatever lies below a top is a leaf. The interior branches end at two
    // depths, so there a leaf is an entry below the tops that no other entry names as its parent.
    QList<int> genericLeaves;
    for (const Category& c : m_generic)
        if (c.parent != kGenericRoot && c.parent != 0)
            genericLeaves << c.id;
    QSet<int> interiorParents;
    for (const Category& c : m_interior)
        interiorParents.insert(c.parent);
    QList<int> interiorLeaves;
    for (const Category& c : m_interior)
        if (c.parent != 0 && !interiorParents.contains(c.id))
            interiorLeaves << c.id;
    // The leaves under the textures' tops hold the textures; the models go to the other leaves.
    const auto textureLeaves = [this](const QList<Category>& categories, const QList<int>& leaves) {
        // WithChildren gives the whole texture branch, inner entries included; keeping just the
        // ids found in leaves drops those. The parent test admits top entries only, so a deeper
        // entry of the same name would not match.
        QList<int> branch;
        for (const Category& c : categories)
            if (c.name == Text(kTextureTop) && (c.parent == 0 || c.parent == kGenericRoot))
                branch = WithChildren(categories, c.id);
        QList<int> out;
        for (int leaf : leaves)
            if (branch.contains(leaf))
                out << leaf;
        return out;
    };
    const QList<int> genericTextureLeaves = textureLeaves(m_generic, genericLeaves);
    const QList<int> interiorTextureLeaves = textureLeaves(m_interior, interiorLeaves);
    const auto modelLeaf = [](const QList<int>& leaves, const QList<int>& textureLeaves, int drawn) {
        // Maps an index that fell on a texture leaf to another leaf without drawing again, so the
        // redirect doesn't disturb later draws. In the interior tree, indices 125 to 149 of the
        // 175 leaves are textures: 130 becomes place 130 among the other 150, which is leaf 155.
        // Some leaf must lie outside the textures, or the remainder would divide by zero.
        if (!textureLeaves.contains(leaves.at(drawn)))
            return leaves.at(drawn);
        QList<int> others;
        for (int leaf : leaves)
            if (!textureLeaves.contains(leaf))
                others << leaf;
        return others.at(drawn % others.size());
    };

    for (int i = 0; i < kModelCount; ++i) {
        Model m;
        // Ids run from 10001 to 10320, below the textures' 20001, so an id names one entry when
        // both lists are searched.
        m.id = 10001 + i;
        const int style = random.bounded(int(std::size(kStyles)));
        const int thing = random.bounded(int(std::size(kThings)));
        m.name = Text(kStyles[style]) + Text(kThings[thing]) + QString::number(1 + random.bounded(99));
        // Style place 1 becomes value 3102, and thing 0 takes material 3203. These are the ids the
        // attribute route lists, and Filtered compares them directly. A 0 means the model has no
        // value in that group.
        m.style = style < kAttributeStyles ? kStyleGroup * 100 + style + 1 : 0;
        m.material = kThingMaterials[thing] > 0 ? kMaterialGroup * 100 + kThingMaterials[thing] : 0;
        m.hasMax = m.id % 4 == 0;
        m.categoryId = modelLeaf(genericLeaves, genericTextureLeaves, random.bounded(genericLeaves.size()));
        m.interiorCategoryId =
            modelLeaf(interiorLeaves, interiorTextureLeaves, random.bounded(interiorLeaves.size()));
        // About one model in three costs points, in steps of 5 from 5 to 50. The amount is drawn
        // only for those, so the number of draws depends on the outcome.
        m.price = random.bounded(3) == 0 ? 5 * (1 + random.bounded(10)) : 0;
        // Days stop at 28, so the date exists in any month.
        m.createDate = QStringLiteral("2024-%1-%2 10:%3:00")
                           .arg(1 + random.bounded(12), 2, 10, QLatin1Char('0'))
                           .arg(1 + random.bounded(28), 2, 10, QLatin1Char('0'))
                           .arg(random.bounded(60), 2, 10, QLatin1Char('0'));
        m.mine = random.bounded(10) == 0;
        // Every review state, from the position alone, so the drawn data stays as it was.
        m.complete = i % 6 != 5;
        // Of each four positions 0 and 2 passed, 1 waits and 3 is refused, while every sixth model
        // is incomplete. So 10002 waits, 10004 is refused and 10006 is the first incomplete one.
        m.audit = i % 4 == 1 ? 0 : i % 4 == 3 ? 2 : 1;
        m_models.append(m);
    }

    for (int i = 0; i < kAlbumCount; ++i) {
        Album a;
        a.id = 501 + i;
        a.title = Text(kAlbumWords[i % std::size(kAlbumWords)]) +
                  (i >= int(std::size(kAlbumWords)) ? QString::number(i) : QString());
        // The brief names no number: the album's count is the service's, and it changes with every collect.
        a.brief = Text(kStyles[i % std::size(kStyles)]) + QStringLiteral("风格的精选模型");
        // Between 4 and 23 draws. A repeated id is dropped, so an album may hold fewer models, but
        // the first draw stays and no album is left empty.
        const int n = 4 + random.bounded(20);
        for (int k = 0; k < n; ++k) {
            const int id = m_models.at(random.bounded(m_models.size())).id;
            if (!a.modelIds.contains(id))
                a.modelIds << id;
        }
        a.mine = i < 6;
        a.tags =
            Text(kStyles[i % std::size(kStyles)]) + QLatin1Char(',') + Text(kThings[i % std::size(kThings)]);
        // mid stops at the end of a short list, so an album with fewer than four models gets fewer
        // covers.
        for (int id : a.modelIds.mid(0, 4))
            a.covers << ThumbPath(id);
        m_albums.append(a);
    }

    // The rest of the account's albums, drawn after the first ones so those stay as they were: covers of one,
    // two, four and five pictures (and none), some as whole addresses; the first holds 230 models.
    const int cycle[] = {1, 4, 2, 5, 4, 1, 0, 4};
    int mine = 0;
    for (const Album& a : m_albums)
        mine += a.mine ? 1 : 0;
    // mine starts at the six albums made above and rises with k until kMineAlbums is reached,
    // while the ids go on from 517. Numbers from 2 set these titles apart: k 0 gives 客厅灵感2 and k
    // 10 gives 客厅灵感3.
    for (int k = 0; mine < kMineAlbums; ++k, ++mine) {
        Album a;
        a.id = 501 + kAlbumCount + k;
        a.title = Text(kAlbumWords[k % std::size(kAlbumWords)]) + QString::number(2 + k / int(std::size(kAlbumWords)));
        a.brief = Text(kStyles[k % std::size(kStyles)]) + QStringLiteral("风格的精选模型");
        // Takes the models in order and draws nothing. The model list must hold at least
        // kLargeAlbumModels entries.
        if (k == 0) {
            for (int m = 0; m < kLargeAlbumModels; ++m)
                a.modelIds << m_models.at(m).id;
        } else {
            const int n = 4 + random.bounded(20);
            for (int m = 0; m < n; ++m) {
                const int id = m_models.at(random.bounded(m_models.size())).id;
                if (!a.modelIds.contains(id))
                    a.modelIds << id;
            }
        }
        a.mine = true;
        const int at = kAlbumCount + k;
        a.tags =
            Text(kStyles[at % std::size(kStyles)]) + QLatin1Char(',') + Text(kThings[at % std::size(kThings)]);
        // For example k 3 gets five covers and k 6 none. The remainder below repeats pictures when
        // an album has fewer models than covers; it relies on modelIds holding at least one id.
        const int parts = cycle[k % std::size(cycle)];
        for (int j = 0; j < parts; ++j)
            a.covers << ThumbPath(a.modelIds.at(j % a.modelIds.size()));
        a.absoluteCovers = k % 3 == 1;
        m_albums.append(a);
    }

    // Drawn from a generator of their own, so everything else stays as it was.
    QRandomGenerator more(seed + 1);
    for (int i = 0; i < kTextureCount; ++i) {
        Model t;
        t.id = 20001 + i;
        // Every third texture carries the search word, 16 of the 48, so a search for it finds some
        // and leaves others out.
        t.name = (i % 3 == 0 ? QString::fromLatin1(kSearchWord) + QLatin1Char(' ') : QString()) +
                 Text(kStyles[more.bounded(int(std::size(kStyles)))]) +
                 Text(kTextureWords[more.bounded(int(std::size(kTextureWords)))]) + QStringLiteral("贴图") +
                 QString::number(1 + more.bounded(99));
        t.price = more.bounded(4) == 0 ? 5 : 0;
        t.texture = true;
        // Filed in turn instead of by a draw, so each texture leaf gets some: the 25 interior
        // leaves take one or two each. Neither leaf list may be empty, as its size is the divisor.
        t.categoryId = genericTextureLeaves.at(i % genericTextureLeaves.size());
        t.interiorCategoryId = interiorTextureLeaves.at(i % interiorTextureLeaves.size());
        t.createDate = QStringLiteral("2024-06-%1 09:00:00").arg(1 + i % 28, 2, 10, QLatin1Char('0'));
        m_textures.append(t);
    }
    for (int k = 0; k < kSearchAlbums; ++k) {
        Album a;
        // These albums go to a list of their own, so m_albums does not grow in this loop and its
        // size plus k gives ids that follow on from the last album.
        a.id = 501 + int(m_albums.size()) + k;
        a.title = QString::fromLatin1(kSearchWord) + QLatin1Char(' ') + Text(kAlbumWords[k % std::size(kAlbumWords)]) +
                  QString::number(1 + k);
        a.brief = Text(kStyles[k % std::size(kStyles)]) + QStringLiteral("风格的精选模型");
        const int n = 4 + more.bounded(8);
        for (int m = 0; m < n; ++m) {
            const int id = m_models.at(more.bounded(m_models.size())).id;
            if (!a.modelIds.contains(id))
                a.modelIds << id;
        }
        a.tags = Text(kStyles[k % std::size(kStyles)]);
        for (int j = 0; j < (k % 2 == 0 ? 4 : 1); ++j)
            a.covers << ThumbPath(a.modelIds.at(j % a.modelIds.size()));
        m_searchAlbums.append(a);
    }
    // Gets the main generator as the account's albums left it; the textures and search albums drew
    // from the other one and did not move it.
    AddKindAlbumsAndFeatured(random);
}

// Relative, with no leading slash: callers either put a base ending in a slash before it or send
// that base apart as media_url. Textures use the same path with their own ids.
QString SampleData::ThumbPath(int modelId) {
    return QStringLiteral("upload/thumbs/%1.png").arg(modelId);
}

QString SampleData::ModelFilePath(int modelId) {
    return QStringLiteral("upload/models/%1.skp").arg(modelId);
}

QString SampleData::MaxFilePath(int modelId) {
    return QStringLiteral("upload/models/%1.max").arg(modelId);
}

// The path is part of the bytes, so files at different paths differ and a test can tell which one
// it got. DemoStore builds its local files with this function too, so they equal the download when
// both pass the same path.
QByteArray SampleData::ModelFileBody(const QByteArray& path) {
    return "sample model file " + path;
}

QString SampleData::TextureFilePath(int textureId) {
    return QStringLiteral("upload/models/%1.jpg").arg(textureId);
}

// Takes the list by value and returns what passes every given filter, in the same order, so pages
// cut from it follow the catalogue. An isFree or cloudType that is absent or not a number becomes
// -1 and filters nothing.
QList<const SampleData::Model*> SampleData::Filtered(QList<const Model*> models,
                                                     const QMap<QString, QString>& fields) {
    const QString keyword = fields.value(QStringLiteral("name"));
    bool ok = false;
    const int isFree = fields.value(QStringLiteral("isFree")).toInt(&ok);
    const int fee = ok ? isFree : -1;
    const int cloudType = fields.value(QStringLiteral("cloudType")).toInt(&ok);
    const int type = ok ? cloudType : -1;
    // A value 0 of a pair is no choice.
    QList<int> values;
    // The part after a pair's last colon is the value, so "31:3102;32:0" gives just 3102. An empty
    // field splits into one empty part, which converts to 0 and is skipped.
    for (const QString& pair : fields.value(QStringLiteral("attributes")).split(QLatin1Char(';'))) {
        const int value = pair.section(QLatin1Char(':'), -1).toInt();
        if (value > 0)
            values << value;
    }
    auto keep = [&](const Model* m) {
        if (!keyword.isEmpty() && !m->name.contains(keyword))
            return false;
        // "isFree" 1 asks for the models that cost points, 0 for the free ones.
        if ((fee == 1 && m->price == 0) || (fee == 0 && m->price != 0))
            return false;
        if (type == 2 && !m->hasMax)
            return false;
        // Each chosen value must be the model's style or its material. A model has one of each, so
        // 3101 with 3203 can match, while 3101 with 3102 finds nothing.
        for (int value : values)
            if (value != m->style && value != m->material)
                return false;
        return true;
    };
    models.erase(std::remove_if(models.begin(), models.end(), [&](const Model* m) { return !keep(m); }),
                 models.end());
    return models;
}

// For example 10003, 2 and large give upload/pictures/10003_2_big.png. The picture route reads
// back a single digit after the underscore, so n must stay below 10.
QString SampleData::PicturePath(int modelId, int n, bool large) {
    return QStringLiteral("upload/pictures/%1_%2%3.png").arg(modelId).arg(n).arg(large ? "_big" : "");
}

QByteArray SampleData::Thumbnail(int modelId, int size) const {
    // Seeded from the id and the sample's seed, so a picture comes out the same at each request
    // without being stored. The multiplication is unsigned and wraps, which spreads neighbouring
    // ids to distant seeds.
    QRandomGenerator random(m_seed ^ quint32(modelId * 2654435761u));
    // Each channel lies between low and 254, so a higher low gives paler colours: 200 for the top
    // of the background, 40 for the bodies.
    auto colour = [&random](int low) {
        return QColor(low + random.bounded(255 - low), low + random.bounded(255 - low),
                      low + random.bounded(255 - low));
    };
    QImage image(size, size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient background(0, 0, 0, size);
    background.setColorAt(0, colour(200));
    background.setColorAt(1, colour(150));
    p.fillRect(image.rect(), background);
    // A floor and a few bodies standing on it.
    p.fillRect(QRect(0, size * 3 / 4, size, size / 4), colour(120).darker(110));
    const int bodies = 1 + random.bounded(3);
    for (int i = 0; i < bodies; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(colour(40));
        // At size 200 bodies are 40 to 105 wide and 40 to 139 high. Their feet lie at 160, a
        // little below the floor's upper edge at 150, so they seem to stand on it. A size below 3
        // would make the bound size / 3 zero.
        const int w = size / 5 + random.bounded(size / 3);
        const int h = size / 5 + random.bounded(size / 2);
        const int x = random.bounded(qMax(1, size - w));
        const int y = size * 3 / 4 - h + size / 20;
        switch (random.bounded(3)) {
        case 0:
            p.drawRoundedRect(QRect(x, y, w, h), size / 25, size / 25);
            break;
        case 1:
            p.drawEllipse(QRect(x, y, w, h));
            break;
        default:
            p.drawPolygon(QPolygon({QPoint(x, y + h), QPoint(x + w / 2, y), QPoint(x + w, y + h)}));
            break;
        }
    }
    p.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// Returns the id and its descendants, depth first. An id without an entry gives a list of itself
// alone, never an empty one, which matters because ModelsIn reads an empty list as no restriction.
// The parents must form a tree; a loop among them would recurse without end.
QList<int> SampleData::WithChildren(const QList<Category>& categories, int id) const {
    QList<int> ids{id};
    for (const Category& c : categories)
        if (c.parent == id)
            ids << WithChildren(categories, c.id);
    return ids;
}

QList<const SampleData::Model*> SampleData::ModelsIn(const QList<int>& genericIds,
                                                     const QList<int>& interiorIds) const {
    // The pointers refer into this object's own lists, so they are valid only while it lives and
    // those lists stay unchanged. An entry must pass both restrictions when both are given.
    QList<const Model*> out;
    for (const Model& m : m_models)
        if ((genericIds.isEmpty() || genericIds.contains(m.categoryId)) &&
            (interiorIds.isEmpty() || interiorIds.contains(m.interiorCategoryId)))
            out << &m;
    // The textures are listed by the categories that hold them, never with the models of no category.
    if (genericIds.isEmpty() && interiorIds.isEmpty())
        return out;
    for (const Model& t : m_textures)
        if ((genericIds.isEmpty() || genericIds.contains(t.categoryId)) &&
            (interiorIds.isEmpty() || interiorIds.contains(t.interiorCategoryId)))
            out << &t;
    return out;
}

void SampleData::Install(TestService& service) const {
    // The handlers outlive this call and perhaps this object, so they share a constant copy. Model
    // pointers made inside a handler point into that copy and hold for as long as the handler
    // keeps it.
    const auto data = std::make_shared<const SampleData>(*this);
    const QString staticBase = service.baseUrl() + QStringLiteral("/static/");

    // The client joins a base address ending in "/" with paths that may start with "/" themselves.
    auto design = [](const char* path) { return QByteArray("/design/") + path; };

    // The record of the "/api/" lists, with whole addresses and the generic category.
    auto apiItem = [staticBase](const Model& m) {
        return QJsonObject{{"id", m.id},
                           {"name", m.name},
                           {"thumb200", staticBase + ThumbPath(m.id)},
                           {"thumb", staticBase + ThumbPath(m.id)},
                           {"categoryId", m.categoryId},
                           {"content", QString()},
                           {"skpModel", staticBase + (m.texture ? TextureFilePath(m.id) : ModelFilePath(m.id))},
                           {"cloudModel", QString()},
                           {"maxModel", m.hasMax ? staticBase + MaxFilePath(m.id) : QString()},
                           {"price", m.price},
                           {"status", 1},
                           {"type", 1},
                           // 1: the model costs points.
                           {"isFree", m.price > 0 ? 1 : 0},
                           {"isPublic", 1},
                           {"userId", 1},
                           {"userName", QStringLiteral("KIV")},
                           {"createDate", m.createDate},
                           {"modifiedDate", m.createDate}};
    };
    // The same model for the "/design/" lists: other member names, the interior category, the
    // review state, and relative paths to be joined to media_url. As in apiItem, a free flag of 1
    // marks a model that costs points.
    auto designItem = [staticBase](const Model& m) {
        return QJsonObject{{"id", m.id},
                           {"name", m.name},
                           {"media_url", staticBase},
                           {"thumb200", ThumbPath(m.id)},
                           {"thumb800", ThumbPath(m.id)},
                           {"category", m.interiorCategoryId},
                           {"skp_model", m.texture ? TextureFilePath(m.id) : ModelFilePath(m.id)},
                           {"max_model", m.hasMax ? MaxFilePath(m.id) : QString()},
                           {"bonus_points", m.price},
                           {"is_free", m.price > 0 ? 1 : 0},
                           {"is_public", 1},
                           {"status", 1},
                           {"type", 1},
                           {"user", 1},
                           {"create_user", 1},
                           {"is_complate", m.complete},
                           {"audit_status", m.audit}};
    };
    // One page of a list; pages count from 1.
    auto page = [](const QList<const Model*>& all, int number, int size) {
        // A size of 0 or less becomes 1, and 1000 is the most. With 320 models at 140 a page, page
        // 3 starts at 280 and holds 40; later pages are empty.
        size = qBound(1, size, 1000);
        return all.mid((qMax(1, number) - 1) * size, size);
    };
    // ---- Sign-in, both stages ----
    service.setHandler("/login/", [data](const TestService::Request& r) {
        const QMap<QString, QString> f = r.formFields();
        // A name other than the member's picks the account, and the comparison below refuses it
        // unless it is the account's own. An unknown user and a wrong password thus get the same
        // answer.
        const Account& a =
            f.value(QStringLiteral("username")) == data->member().user ? data->member() : data->account();
        if (f.value(QStringLiteral("username")) != a.user ||
            f.value(QStringLiteral("password")) != a.password)
            return TestService::Reply::json(
                Json(QJsonObject{{"success", false}, {"errMsg", QStringLiteral("用户名或密码错误")}}));
        return TestService::Reply::json(Json(QJsonObject{
            {"success", true},
            {"data",
             QJsonObject{{"id", a.id}, {"avatar", QString()}, {"name", a.name}, {"cloudIdentityTag", 1}}}}));
    });
    service.setHandler(design("clogin/"), [data](const TestService::Request& r) {
        const QMap<QString, QString> f = r.formFields();
        // This stage compares the name, which "/login/" returned in its data, and answers with the
        // token. Install registers the same tokens with the interior and team roles further down,
        // so later requests that carry one are known there.
        const bool member = f.value(QStringLiteral("name")) == data->member().name;
        const Account& a = member ? data->member() : data->account();
        if (f.value(QStringLiteral("name")) != a.name || f.value(QStringLiteral("password")) != a.password)
            return TestService::Reply::json(
                Json(QJsonObject{{"status", 0}, {"info", QStringLiteral("用户名或密码错误")}}));
        return TestService::Reply::json(Json(QJsonObject{{"status", 1},
                                                         {"token", a.token},
                                                         {"nickname", a.nickname},
                                                         // The account owns the enterprise.
                                                         {"is_biz", !member},
                                                         {"is_biz_user", member},
                                                         {"is_teamwork", true}}));
    });

    // ---- No update: the manifest names this very version ----
    service.setReply(
        design("pub/published/"),
        TestService::Reply::json(Json(QJsonObject{
            {"standAloneVersion", QJsonArray{QJsonObject{{"ver", QJsonObject{{"Major", 3},
                                                                             {"Minor", 3},
                                                                             {"Build", 3},
                                                                             {"Revision", 0},
                                                                             {"MajorRevision", 0},
                                                                             {"MinorRevision", 0}}},
                                                         {"files", QJsonArray()},
                                                         {"installArgs", QJsonArray()}}}}})));

    // ---- The design site's pages of the web popups, and the news window's banners (the Interior window
    // shows banner 5) ----
    WebPopupServiceRole pages(service);
    pages.InstallPages();
    // The notices page lists the unread notices the bell counts.
    static const char* const kNotices[] = {"您上传的模型“%1”已通过审核。", "您的收藏集“客厅灵感”被 12 位设计师收藏。",
                                           "本周积分活动：上传模型可获双倍积分。", "系统将于周日凌晨 2:00 维护一小时。"};
    static_assert(kAccountUnreadNotices <= int(std::size(kNotices)), "every unread notice has a text");
    // The model of the first notice is one of the account's that passed the review.
    QString passed;
    // The first match is kept. If no model qualified, the notice would show an empty name between
    // its quotes.
    for (const Model& m : m_models)
        if (passed.isEmpty() && m.mine && m.audit == 1)
            passed = m.name;
    QStringList notices;
    for (int i = 0; i < kAccountUnreadNotices; ++i)
        notices << (i == 0 ? Text(kNotices[i]).arg(passed) : Text(kNotices[i]));
    pages.SetNotices(notices);
    pages.SetBanners({{1, QStringLiteral("news/page/1")},
                      {2, QStringLiteral("news/page/2")},
                      {5, QStringLiteral("news/page/5")}});

    // ---- The users online, for the left column's status bar ----
    service.setReply(design("user/online"),
                     TestService::Reply::json(Json(QJsonObject{{"status", 1}, {"users", kOnlineUsers}})));

    // ---- Generic catalogue ----
    QJsonArray genericList;
    // Sent as a flat list with the root included; the parent ids alone carry the tree.
    for (const Category& c : m_generic)
        genericList.append(QJsonObject{{"id", c.id}, {"name", c.name}, {"parent", c.parent}});
    service.setReply(design("/model/api/categoryList"), TestService::Reply::json(Json(genericList)));

    // The user's models by the top category they are filed under: each top once, by its own name (the
    // second-level names repeat from one top to the next).
    QJsonArray myCategories;
    // Models are filed below the tops, so the ids in use are gathered first and each top is then
    // tested through its whole branch. The reply is built once, which suits data that no longer
    // changes.
    QSet<int> mineIn;
    for (const Model& m : m_models)
        if (m.mine)
            mineIn.insert(m.categoryId);
    for (const Category& top : m_generic) {
        if (top.parent != kGenericRoot)
            continue;
        const QList<int> branch = WithChildren(m_generic, top.id);
        if (std::any_of(branch.begin(), branch.end(), [&mineIn](int id) { return mineIn.contains(id); }))
            myCategories.append(QJsonObject{{"id", top.id}, {"name", top.name}, {"parentId", 0}});
    }
    service.setReply("/api/model/getModelClassify",
                     TestService::Reply::json(Json(QJsonObject{{"success", true}, {"data", myCategories}})));

    service.setPrefixHandler("/api/category/getAllAttrbute", [](const TestService::Request& r) {
        // The category asked for is only echoed, as 0 when it is missing. The value ids follow the
        // constructor's rule for style and material; the two must change together, or the filters
        // would find nothing.
        const int category = r.queryItems().value(QStringLiteral("id")).toInt();
        auto group = [category](int id, const QString& name, const QStringList& values) {
            QJsonArray list;
            for (int i = 0; i < values.size(); ++i)
                list.append(
                    QJsonObject{{"id", id * 100 + i + 1}, {"name", values.at(i)}, {"attributeId", id}});
            return QJsonObject{{"id", id}, {"name", name}, {"list", list}, {"categoryId", category}};
        };
        QStringList styles;
        for (int i = 0; i < kAttributeStyles; ++i)
            styles << Text(kStyles[i]);
        QStringList materials;
        for (const char* material : kMaterials)
            materials << Text(material);
        const QJsonArray groups{group(kStyleGroup, QStringLiteral("风格"), styles),
                                group(kMaterialGroup, QStringLiteral("材质"), materials)};
        return TestService::Reply::json(Json(QJsonObject{{"success", true}, {"data", groups}}));
    });

    // totalItem counts the matches before paging, so the client can work out how many pages there
    // are; data holds the shown page alone.
    auto apiPage = [apiItem](const QList<const Model*>& all, const QList<const Model*>& shown) {
        QJsonArray items;
        for (const Model* m : shown)
            items.append(apiItem(*m));
        return TestService::Reply::json(Json(
            QJsonObject{{"success", true}, {"code", 0}, {"totalItem", int(all.size())}, {"data", items}}));
    };
    service.setHandler("/api/model/getModelByQuery", [data, apiPage, page](const TestService::Request& r) {
        const QMap<QString, QString> f = Fields(r);
        const int category = IntField(f, "categoryId", 0);
        // Without a category the id list is empty, which gives the models and no textures. A
        // category in the texture branch gives the textures filed there.
        const QList<const Model*> all = Filtered(
            data->ModelsIn(category > 0 ? data->WithChildren(data->genericCategories(), category) : QList<int>(),
                           {}),
            f);
        return apiPage(all, page(all, IntField(f, "currentPage", 1), IntField(f, "pageSize", 140)));
    });
    service.setHandler("/api/model/getMyModel", [data, apiPage, page](const TestService::Request& r) {
        const QMap<QString, QString> f = Fields(r);
        // "classifyId": the user's models under that category only.
        const int classify = IntField(f, "classifyId", 0);
        // Ownership is tested over models() alone, so no texture appears here, even when
        // classifyId names the texture branch. An empty branch means no category was asked for.
        const QList<int> branch =
            classify > 0 ? data->WithChildren(data->genericCategories(), classify) : QList<int>();
        QList<const Model*> mine;
        for (const Model& m : data->models())
            if (m.mine && (branch.isEmpty() || branch.contains(m.categoryId)))
                mine << &m;
        const QList<const Model*> all = Filtered(mine, f);
        return apiPage(all, page(all, IntField(f, "currentPage", 1), IntField(f, "pageSize", 140)));
    });

    // ---- Interior catalogue ----
    // Every entry with the models of its whole branch; "sub" only where there are children.
    std::function<QJsonArray(int)> branch = [this, &branch](int parent) {
        QJsonArray entries;
        for (const Category& c : m_interior) {
            if (c.parent != parent)
                continue;
            // A model counts at each level above it, so a room's number includes what is filed
            // under its things and their styles. In the texture branch the textures are what is
            // counted.
            QJsonObject entry{{"id", c.id},
                              {"name", c.name},
                              {"modelNum", int(ModelsIn({}, WithChildren(m_interior, c.id)).size())}};
            const QJsonArray sub = branch(c.id);
            if (!sub.isEmpty())
                entry.insert("sub", sub);
            entries.append(entry);
        }
        return entries;
    };
    // Runs once, now. branch calls itself through a reference to the local std::function, so it
    // must not be handed to a handler that outlives this call; just the finished array is passed
    // on.
    const QJsonArray tree = branch(0);
    service.setReply("/api/model/getPvModelCategoryTree",
                     TestService::Reply::json(
                         Json(QJsonObject{{"success", true}, {"data", QJsonObject{{"category", tree}}}})));

    service.setHandler(design("/model/api/page"), [data, designItem, page](const TestService::Request& r) {
        const QMap<QString, QString> f = Fields(r);
        const int category = IntField(f, "categoryId", 0);
        QList<const Model*> all;
        // "categorytype" 4: the textures; any other: the models.
        if (IntField(f, "categorytype", 0) == 4) {
            // categoryId plays no part in this case: the whole texture list is taken and only the
            // other fields narrow it.
            for (const Model& t : data->textures())
                all << &t;
            all = Filtered(all, f);
        } else {
            all = Filtered(data->ModelsIn({}, category > 0 ? data->WithChildren(data->interiorCategories(), category)
                                                           : QList<int>()),
                           f);
        }
        QJsonArray results;
        for (const Model* m : page(all, IntField(f, "page", 1), IntField(f, "pageSize", 140)))
            results.append(designItem(*m));
        return TestService::Reply::json(
            Json(QJsonObject{{"status", 200}, {"count", int(all.size())}, {"results", results}}));
    });

    // ---- Team co-work: the team's branch of the category tree and its models ----
    // The branch holds the rooms of the first library page with their things; the team's models are those
    // of the enterprise's albums, listed under a category when they are filed in its branch.
    QJsonArray teamTree;
    for (const Category& room : m_interior) {
        if (room.parent != m_interior.first().id)
            continue;
        // The tree sent stops at the things and leaves their styles out. teamPage still finds the
        // models filed under those styles, because it widens the chosen thing with WithChildren.
        QJsonArray things;
        for (const Category& thing : m_interior)
            if (thing.parent == room.id)
                things.append(QJsonObject{{"id", thing.id}, {"name", thing.name}});
        teamTree.append(QJsonObject{{"id", room.id}, {"name", room.name}, {"subs", things}});
    }
    service.setReply(design("ctg/api/list/tree"), TestService::Reply::json(Json(teamTree)));
    auto teamPage = [data, designItem, page](const TestService::Request& r) {
        const QMap<QString, QString> f = Fields(r);
        const int category = IntField(f, "ctg", 0);
        // A set, because a model may be in several of these albums. It serves membership only; the
        // order comes from the catalogue, so a model is listed once and pages hold steady between
        // requests.
        QSet<int> team;
        for (const Album& a : data->albums())
            if (a.types == 3)
                team.unite(QSet<int>(a.modelIds.begin(), a.modelIds.end()));
        const QList<int> branch =
            category > 0 ? data->WithChildren(data->interiorCategories(), category) : QList<int>();
        QList<const Model*> all;
        for (const Model* m : Filtered(data->ModelsIn({}, branch), f))
            if (team.contains(m->id))
                all << m;
        QJsonArray results;
        for (const Model* m : page(all, IntField(f, "page", 1), IntField(f, "page_num", 140)))
            results.append(designItem(*m));
        return TestService::Reply::json(
            Json(QJsonObject{{"status", 200}, {"count", int(all.size())}, {"results", results}}));
    };
    service.setHandler(design("model/api/inner/page"), teamPage);

    // ---- Albums, album contents, model lookups and tags: the tests' own album role ----
    InstallAlbums(service);

    // ---- Static files: thumbnails and model files ----
    service.setPrefixHandler("/static/upload/thumbs/", [data](const TestService::Request& r) {
        // Any number is drawn, whether or not a model has that id; the 404 is for names that are
        // not a number followed by ".png".
        const QByteArray name = r.path.mid(r.path.lastIndexOf('/') + 1);
        bool ok = false;
        const int id = QString::fromLatin1(name.left(name.indexOf('.'))).toInt(&ok);
        if (!ok || !name.endsWith(".png"))
            return TestService::Reply::raw("not found", "text/plain", 404);
        return TestService::Reply::raw(data->Thumbnail(id, 200), "image/png");
    });
    // Nothing is looked up: the .skp, .max and .jpg paths alike get a body made from the path
    // asked for.
    service.setPrefixHandler("/static/upload/models/", [](const TestService::Request& r) {
        return TestService::Reply::raw(ModelFileBody(r.path), "application/octet-stream");
    });

    // ---- One model in full (the detail popup), its pictures, and the download's points check ----
    service.setHandler("/api/model/getPvModelById", [data, staticBase](const TestService::Request& r) {
        const int id = IntField(Fields(r), "id", 0);
        const Model* model = nullptr;
        // Loops over the addresses of the two lists, so model points into data and stays valid.
        // Looping over copies would leave it dangling once the loop ends.
        for (const QList<Model>* list : {&data->models(), &data->textures()})
            for (const Model& m : *list)
                if (m.id == id)
                    model = &m;
        if (!model)
            return TestService::Reply::json(Json(QJsonObject{{"success", false}}));
        QJsonArray pictures;
        // One to five pictures, by id: 10003 has four, numbered 0 to 3. This keeps the number a
        // single digit, as the picture route needs.
        for (int n = 0; n < 1 + id % 5; ++n)
            pictures.append(QJsonObject{{"urlPrefix", staticBase},
                                        {"thumb", PicturePath(id, n, false)},
                                        {"image", PicturePath(id, n, true)}});
        QJsonArray similar;
        // Up to six others from the same generic category, in list order and never the model
        // itself. A texture is matched with textures only.
        for (const Model& m : model->texture ? data->textures() : data->models())
            if (m.categoryId == model->categoryId && m.id != id && similar.size() < 6)
                similar.append(
                    QJsonObject{{"id", m.id}, {"name", m.name}, {"thumb", staticBase + ThumbPath(m.id)}});
        const QStringList versions{"SU2015", "SU2016", "SU2017", "SU2018"};
        QJsonArray versionList;
        // An even id checks SU2015 and SU2017, an odd one SU2016 and SU2018.
        for (int v = 0; v < versions.size(); ++v)
            versionList.append(QJsonObject{{"name", versions.at(v)}, {"isCheck", (id + v) % 2 == 0}});
        // The style, label and sizes come from the id alone and need not agree with the model's
        // name. For 10003 the style is 简约, the label 简约,书柜, the measure 600 by 550 by 750 and
        // skpSize 5.3M; buylink is empty, as the id is not divisible by 3.
        const QJsonObject record{
            {"id", id},
            {"name", model->name},
            {"skp", staticBase + (model->texture ? TextureFilePath(id) : ModelFilePath(id))},
            {"thumb", staticBase + ThumbPath(id)},
            {"price", model->price},
            {"userName", QStringLiteral("KIV")},
            {"content", QStringLiteral("%1，适合%2风格的空间。").arg(model->name, Text(kStyles[id % 8]))},
            {"label", QStringLiteral("%1,%2").arg(Text(kStyles[id % 8]), Text(kThings[id % 16]))},
            {"measure", QStringLiteral("%1*%2*%3").arg(600 + id % 7 * 100).arg(400 + id % 5 * 50).arg(750)},
            {"skpSize", QStringLiteral("%1.%2M").arg(1 + id % 9).arg(id % 10)},
            {"createdDate", model->createDate},
            {"buylink", id % 3 == 0 ? QStringLiteral("https://shop.example.com/item/%1").arg(id) : QString()},
            {"versions", versionList},
            {"imageContent", pictures},
            {"recommendList", similar}};
        return TestService::Reply::json(Json(QJsonObject{{"success", true}, {"data", record}}));
    });
    service.setPrefixHandler("/static/upload/pictures/", [data](const TestService::Request& r) {
        const QByteArray name = r.path.mid(r.path.lastIndexOf('/') + 1);
        bool ok = false;
        const int id = QString::fromLatin1(name.left(name.indexOf('_'))).toInt(&ok);
        if (!ok || !name.endsWith(".png"))
            return TestService::Reply::raw("not found", "text/plain", 404);
        // Each picture of a model looks a little different: the id's drawing, shifted by the picture's
        // number.
        const int n = QString::fromLatin1(name.mid(name.indexOf('_') + 1, 1)).toInt();
        // 10003_2_big.png is drawn as 10003 + 14 = 10017 at 400 pixels, and the small picture of
        // that number from the same seed at 120.
        return TestService::Reply::raw(data->Thumbnail(id + n * 7, name.contains("_big") ? 400 : 120),
                                       "image/png");
    });
    service.setPrefixHandler(design("model/api/dcheck/"), [](const TestService::Request&) {
        return TestService::Reply::json(Json(QJsonObject{{"max", true}, {"skp", true}}));
    });

    // ---- Points and the account's own models: the Interior role (the album tags are the album role's) ----
    InteriorServiceRole interior(service);
    interior.AddUser(m_account.id, m_account.token, kAccountPoints);
    interior.SetUnread(m_account.id, kAccountUnreadNotices);
    // Opening the notices page reads them: the bell counts none afterwards.
    pages.SetNoticesOpened(
        [interior](const TestService::Request& r) mutable { interior.MarkNoticesRead(r.header("authorization")); });
    interior.AddUser(m_member.id, m_member.token, kAccountPoints);
    // Models not marked as the account's belong to user 1, whom neither sign-in names, so they
    // must be bought unless they are free. Ids divisible by 97 are refused: 10088, 10185 and
    // 10282.
    for (const Model& m : m_models)
        interior.AddModel({m.id, m.mine ? m_account.id : 1, m.price,
                           m.id % 97 == 0 ? Text("该模型暂不提供下载") : QString(), designItem(m)});
    // Textures join the same map of ids as the models, which works because the two ranges lie
    // apart. They belong to user 1, and none is refused.
    for (const Model& t : m_textures)
        interior.AddModel({t.id, 1, t.price, QString(), designItem(t)});
    interior.InstallBesideAlbums();

    // ---- Uploads: the model library's batch upload and the 3ds Max and UE4 album uploads; each request is
    // answered after a short while, so the progress page can be watched and paused ----
    UploadServiceRole uploads;
    uploads.Install(service);
    for (const char* route : {"create", "file/create", "album"})
        uploads.SetDelayMs(QLatin1String(route), 800);

    // ---- Team projects: one the account created, one of another user where it works on a part ----
    TeamProjectService team;
    team.install(service);
    // Both sign-in tokens are registered, so the team role sees the same users as the catalogue
    // and points routes.
    team.setTokenUser(m_account.token.toUtf8(), m_account.id);
    team.setTokenUser(m_member.token.toUtf8(), m_member.id);
    team.setUserName(m_account.id, m_account.nickname);
    team.setSubUsers({{1101, Text("王工")}, {1102, Text("李工")}, {1103, Text("张设计师")}});
    int picture = 0;
    // Adds count versions numbered from 1 and passes true as addFile's last argument for the
    // newest alone. picture runs on across the calls, so the nine files made here show the first
    // nine models. The time pattern leaves one digit for the minute, version 3 falling on day 13
    // at 09:33, so count must stay below 10.
    auto addVersions = [&](int component, int count) {
        for (int i = 1; i <= count; ++i) {
            const QString at = QStringLiteral("prj/%1/%2").arg(component).arg(i);
            const int file =
                team.addFile(component, at + ".skp", "sample project file " + at.toUtf8(), at + ".png",
                             Thumbnail(m_models.at(picture++ % m_models.size()).id, 128), i == count);
            team.setFileCreateTime(file, QStringLiteral("2026-11-%1T09:3%2:00").arg(10 + i).arg(i));
        }
    };
    const int own =
        team.addProject(Text("滨江花园"), 0, Text("三栋住宅楼的外立面、屋顶花园与沿江景观，按组件分工。"));
    team.setProjectCreator(own, m_account.id, m_account.nickname);
    // The ids addComponent returns tie the later calls together, so a component is made before its
    // worker and its versions are set.
    const int site = team.addComponent(own, Text("总图"), 1);
    const int facade = team.addComponent(own, Text("外立面"), 0);
    const int roof = team.addComponent(own, Text("屋顶花园"), 0);
    // Gets neither a worker nor a version, so the project also shows a component with nothing in
    // it yet.
    team.addComponent(own, Text("沿江景观"), 0);
    team.setComponentWorker(site, m_account.id);
    team.setComponentWorker(facade, 1101);
    team.setComponentWorker(roof, 1103);
    addVersions(site, 1);
    addVersions(facade, 3);
    addVersions(roof, 2);
    const int shared = team.addProject(Text("城市广场"), 1, Text("广场铺装与灯光。"));
    team.setProjectCreator(shared, 2001, Text("设计师"));
    // The paving has a version but no worker set; in this project the account is the worker of the
    // lights alone.
    const int paving = team.addComponent(shared, Text("铺装"), 1);
    const int lights = team.addComponent(shared, Text("灯光"), 0);
    team.setComponentWorker(lights, m_account.id);
    addVersions(paving, 1);
    addVersions(lights, 2);

    // ---- News: the newest is pushed to the signed-in client, the others wait in the user's news box ----
    NewsServiceRole news(service);
    // The picture addresses start with this service's own static base, so the picture route that
    // Install adds answers them. DemoStore::SeedNews takes its rows from the same function, so the
    // stored and the served news agree when both are given the same base.
    news.SetMessages(NewsServiceRole::SampleMessages(staticBase));
    news.Install();
}
