/*
 * Keeps the local copy of the service's model and texture catalogue and answers searches on it. An
 * incoming JSON item is read into a plain value struct, flattened into a list in column order and
 * bound to an insert or update; a page of items goes through this in one transaction. The loaded
 * flags tie the parts together: an update clears them when an address changes, the id lists find
 * rows whose thumbnail is still to be fetched, and the setters mark them done. Searches collect
 * conditions per column and turn them into one bound select.
 */
#include "LocalStore.h"
#include "LocalStoreDataDriver.h"
#include "LogWriter.h"
#include "ShowItemDataModel.h"
#include "UI_DataFilterArgs.h"

#include <QSqlQuery>

#include <json/value.h>

#include <algorithm>
#include <functional>

namespace {

// The values of one catalogue item, read once for the insert and the update.
struct ModelValues {
    int id = 0;
    QString name;
    int type = 0;
    int categoryId = 0;
    QString spaceIds;
    QString styleIds;
    int colorId = 0;
    QString thumb;
    QString maxModel;
    QString skpModel;
    int thirdCategoryId = 0;
    int isDel = 0;
    int goodId = 0;
    // A single space stands for "no goods link" here and in goodUrl, and it is stored that way.
    // Both are overwritten only when the item brings at least one goods entry.
    QString goodName = QStringLiteral(" ");
    QString goodUrl = QStringLiteral(" ");
};

// Never fails: a missing or mistyped member leaves 0 or an empty text in its field, and that value
// is then written to the row. An item without "id" therefore ends up with id 0.
ModelValues ReadModel(const Json::Value& item) {
    ModelValues v;
    v.id = LocalStoreDataDriver::JsonInt(item, "id");
    v.name = LocalStoreDataDriver::JsonText(item, "name");
    v.type = LocalStoreDataDriver::JsonInt(item, "type");
    v.categoryId = LocalStoreDataDriver::JsonInt(item, "category");
    // The service's names differ from the table's: "roomtype_ids" ends in the column space_ids and
    // "category" in model_ctg_id.
    v.spaceIds = LocalStoreDataDriver::JsonText(item, "roomtype_ids");
    v.styleIds = LocalStoreDataDriver::JsonText(item, "style_ids");
    v.colorId = LocalStoreDataDriver::JsonInt(item, "color");
    v.thumb = LocalStoreDataDriver::JsonText(item, "thumb");
    v.maxModel = LocalStoreDataDriver::JsonText(item, "max_model");
    v.skpModel = LocalStoreDataDriver::JsonText(item, "skp_model");
    v.thirdCategoryId = LocalStoreDataDriver::JsonInt(item, "third_model_category");
    v.isDel = LocalStoreDataDriver::JsonInt(item, "is_del");
    // Only the first goods link is kept.
    if (item.isObject() && item.isMember("goodsList")) {
        const Json::Value& goods = item["goodsList"];
        // An empty list or a value that is not an array keeps the defaults. With an entry present,
        // a goods name or address it lacks becomes an empty text rather than the single space.
        if (goods.isArray() && goods.size() > 0) {
            const Json::Value& first = goods[0u];
            v.goodId = LocalStoreDataDriver::JsonInt(first, "id");
            v.goodName = LocalStoreDataDriver::JsonText(first, "name");
            v.goodUrl = LocalStoreDataDriver::JsonText(first, "url");
        }
    }
    return v;
}

// In column order of the insert; the update binds the same values with the id last.
QVariantList ModelColumns(const ModelValues& v) {
    // The fourteen values are bound by position. A new column has to be added at the same place
    // here, in the insert's column list and placeholders, and in the update's assignments;
    // otherwise values land in the wrong columns.
    return {v.name,     v.type,     v.categoryId,      v.spaceIds, v.styleIds, v.colorId, v.thumb,  v.maxModel,
            v.skpModel, v.thirdCategoryId, v.isDel,    v.goodId,   v.goodName, v.goodUrl};
}

struct TextureValues {
    int id = 0;
    QString name;
    int length = 0;
    int width = 0;
    int colorId = 0;
    int categoryId = 0;
    QString spaceIds;
    QString styleIds;
    QString thumb;
    int thirdCategoryId = 0;
    int isDel = 0;
};

// Follows the same rules as ReadModel, but the category comes from "skin_category" and there are
// no file or goods fields.
TextureValues ReadTexture(const Json::Value& item) {
    TextureValues v;
    v.id = LocalStoreDataDriver::JsonInt(item, "id");
    v.name = LocalStoreDataDriver::JsonText(item, "name");
    v.length = LocalStoreDataDriver::JsonInt(item, "length");
    v.width = LocalStoreDataDriver::JsonInt(item, "width");
    v.colorId = LocalStoreDataDriver::JsonInt(item, "color");
    v.categoryId = LocalStoreDataDriver::JsonInt(item, "skin_category");
    v.spaceIds = LocalStoreDataDriver::JsonText(item, "roomtype_ids");
    v.styleIds = LocalStoreDataDriver::JsonText(item, "style_ids");
    v.thumb = LocalStoreDataDriver::JsonText(item, "thumb");
    v.thirdCategoryId = LocalStoreDataDriver::JsonInt(item, "third_model_category");
    v.isDel = LocalStoreDataDriver::JsonInt(item, "is_del");
    return v;
}

// Ten values in the order shared by the texture insert, which puts the id in front, and the
// texture update, which puts it at the end.
QVariantList TextureColumns(const TextureValues& v) {
    return {v.name, v.length, v.width, v.colorId, v.categoryId, v.spaceIds, v.styleIds, v.thumb, v.thirdCategoryId,
            v.isDel};
}

// One condition of the search: the text after the column name and the values it binds.
struct Condition {
    QString text;
    QVariantList values;
};

// The spaces around the operator matter, because the text is glued straight onto the column name:
// color_id becomes "color_id = ? ".
Condition Equals(int value) { return {QStringLiteral(" = ? "), {value}}; }

// The escape clause must go with the pattern, otherwise the backslashes added to it would count as
// ordinary characters. A keyword of 50% binds the pattern %50\%% and so finds a literal percent
// sign.
Condition Contains(const QString& text) {
    return {QStringLiteral(" like ?") + LocalStoreDataDriver::LikeEscapeClause() + QLatin1Char(' '),
            {LocalStoreDataDriver::LikeContains(text)}};
}

// One page in one transaction; a row that fails is skipped and the rest of the page is still stored.
void SaveCataloguePage(const Json::Value& items, int& maxId, const std::function<void(const Json::Value&)>& store) {
    LocalStoreDataDriver::Instance()->InTransaction([&] {
        // Anything but an array stores nothing and leaves maxId alone, yet the empty transaction
        // still commits.
        if (!items.isArray())
            return true;
        for (Json::ArrayIndex i = 0; i < items.size(); ++i) {
            const Json::Value& item = items[i];
            // Raised before the row is stored, so it counts a row whose statement then fails.
            // Starting at 120, a page with the ids 118 and 125 leaves 125.
            maxId = std::max(maxId, LocalStoreDataDriver::JsonInt(item, "id"));
            store(item);
        }
        return true;
    });
}

// A list cannot be bound to one placeholder, so the ids go into the text itself, reduced to
// integers first: "4, 9,x" becomes " in (4,9) ". Without a single integer the list is empty, which
// SQLite accepts and which matches no row. No value is bound, so none may be added to the list.
Condition InList(const QString& commaSeparatedIds) {
    return {QStringLiteral(" in (") + LocalStoreDataDriver::IntListFromText(commaSeparatedIds) + QStringLiteral(") "),
            {}};
}

// The filters models and textures have in common; only the category column differs. The conditions are keyed
// by column, so the order they are added in does not matter.
void AddSharedConditions(const UI_DataFilterArgs& args, const QString& categoryColumn,
                         QMap<QString, Condition>& conditions) {
    // Zero or below means that the filter is off, as for the space, style and color ids. The
    // category id only switches its condition on; the ids actually compared come from
    // CategoryIdListText.
    if (args.GetCategoryId() > 0)
        conditions.insert(categoryColumn, InList(args.CategoryIdListText()));
    if (args.GetSpaceId() > 0)
        conditions.insert(QStringLiteral("space_ids"), Contains(QString::number(args.GetSpaceId())));
    if (args.GetStyleId() > 0)
        conditions.insert(QStringLiteral("style_ids"), Contains(QString::number(args.GetStyleId())));
    if (args.GetColorId() > 0)
        conditions.insert(QStringLiteral("color_id"), Equals(args.GetColorId()));
    const QString keyword = args.GetKeyword();
    if (!keyword.isEmpty())
        conditions.insert(QStringLiteral("name"), Contains(keyword));
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// Storing catalogue pages
// ---------------------------------------------------------------------------------------------------------

bool LocalStoreDataDriver::SaveModels(const Json::Value& items, int& maxId, bool update) {
    // The result of each insert or update is dropped on purpose of the page rule: a failing row
    // must not end the loop or roll back its neighbours.
    SaveCataloguePage(items, maxId, [&](const Json::Value& item) { update ? UpdateModel(item) : InsertModel(item); });
    return true;
}

bool LocalStoreDataDriver::SaveTextures(const Json::Value& items, int& maxId, bool update) {
    SaveCataloguePage(items, maxId,
                      [&](const Json::Value& item) { update ? UpdateTexture(item) : InsertTexture(item); });
    return true;
}

bool LocalStoreDataDriver::InsertModel(const Json::Value& item) {
    const ModelValues v = ReadModel(item);
    // The id goes first to match the column list, giving fifteen values for fifteen placeholders.
    // The loaded flags are not in that list, so a new row takes their defaults from the table.
    QVariantList values{v.id};
    values += ModelColumns(v);
    const bool ok = m_store->ExecBound(
        QStringLiteral("insert into models \t(id,name,type,model_ctg_id,space_ids,style_ids,color_id,thumb,max_model,"
                       "\t\tskp_model,third_model_category_id,is_del,good_id,good_name,good_url) \tvalues "
                       "(?,?,?,?,?,?,?,?,?,\t\t?,?,?,?,?,?)"),
        values);
    if (!ok)
        LogWriter::Instance()->Write(QStringLiteral("error"), 0);
    return ok;
}

bool LocalStoreDataDriver::UpdateModel(const Json::Value& item) {
    const ModelValues v = ReadModel(item);
    // A failed lookup and a missing row take the same way out, into a plain insert, so callers can
    // send new and known items alike.
    QSqlQuery query = m_store->NewQuery();
    if (!m_store->ExecBoundOnQuery(query,
                                   QStringLiteral("select id,thumb,max_model,skp_model from models where id = ?"),
                                   {v.id}) ||
        !query.next())
        return InsertModel(item);

    // A file whose address changed must be downloaded again; an unchanged one keeps its flag.
    QString flags;
    // Positions 1 to 3 follow the select: thumb, max_model, skp_model. Each fragment starts with a
    // comma because it is appended after the last assignment; a changed thumbnail alone gives
    // "good_url=? ,is_thumb_loaded=0 where id = ?". The fragments are fixed text and add no
    // placeholder.
    if (query.value(1).toString() != v.thumb)
        flags += QStringLiteral(",is_thumb_loaded=0");
    if (query.value(2).toString() != v.maxModel)
        flags += QStringLiteral(",is_max_model_loaded=0");
    if (query.value(3).toString() != v.skpModel)
        flags += QStringLiteral(",is_skp_model_loaded=0");
    // Ends the select before the same table is written, so no open read remains on it. The old
    // addresses must have been compared by this point, as the row can no longer be read
    // afterwards.
    query.finish();

    QVariantList values = ModelColumns(v);
    // The id is the last placeholder, in the where clause, unlike the insert where it comes first.
    values << v.id;
    return m_store->ExecBound(
        QStringLiteral("update models set \t\t\t\t\t name=?,type=?,model_ctg_id=?,space_ids=?,style_ids=?,color_id=?,"
                       "thumb=?,max_model=?,\t\t\t\t\t skp_model=?,third_model_category_id=?,is_del=?,good_id=?,"
                       "good_name=?,good_url=? ") +
            flags + QStringLiteral(" \t\t\t\t\t where id = ?"),
        values);
}

// Binds eleven values, the id and the ten texture columns. As with models, the loaded flag is left
// to the table's default.
bool LocalStoreDataDriver::InsertTexture(const Json::Value& item) {
    const TextureValues v = ReadTexture(item);
    QVariantList values{v.id};
    values += TextureColumns(v);
    return m_store->ExecBound(
        QStringLiteral("insert into textures \t\t\t\t\t (id,name,length,width,color_id,skin_ctg_id,space_ids,style_ids,"
                       "thumb,third_model_category_id,is_del) \t\t\t\t\t values (?,?,?,?,?,?,?,?,?,?,?)"),
        values);
}

// Works like UpdateModel, except that a texture has only its thumbnail to watch.
bool LocalStoreDataDriver::UpdateTexture(const Json::Value& item) {
    const TextureValues v = ReadTexture(item);
    QSqlQuery query = m_store->NewQuery();
    if (!m_store->ExecBoundOnQuery(query, QStringLiteral("select id,thumb from textures where id = ?"), {v.id}) ||
        !query.next())
        return InsertTexture(item);
    // Has to be worked out before finish() gives up the row that holds the old address.
    const QString flags =
        query.value(1).toString() != v.thumb ? QStringLiteral(",is_thumb_loaded=0") : QString();
    query.finish();

    QVariantList values = TextureColumns(v);
    values << v.id;
    return m_store->ExecBound(
        QStringLiteral("update textures set \t\t\t\t\t name=?,length=?,width=?,color_id=?,skin_ctg_id=?,space_ids=?,"
                       "style_ids=?,thumb=?,\t\t\t\t\t third_model_category_id=?,is_del=? ") +
            flags + QStringLiteral(" where id = ?"),
        values);
}

// ---------------------------------------------------------------------------------------------------------
// Reading and marking
// ---------------------------------------------------------------------------------------------------------

namespace {

// Runs a query with bound values and hands each row to `row`.
template <typename RowFn>
bool ForEachRow(LocalStore* store, const QString& sql, const QVariantList& values, RowFn row) {
    // False means only that the statement failed. With no matching row the callback is never
    // called and the result is still true, so a caller's out-argument keeps its earlier value.
    QSqlQuery query = store->NewQuery();
    if (!store->ExecBoundOnQuery(query, sql, values))
        return false;
    // The callback sees the live query on its current row. It should copy out the columns it needs
    // and leave stepping to this loop.
    while (query.next())
        row(query);
    return true;
}

// Models and textures keep their thumbnails the same way; the table name comes only from these two.
const QString kModels = QStringLiteral("models");
const QString kTextures = QStringLiteral("textures");

// MAX over an empty table still returns one row holding NULL, which converts to 0. On an empty
// table maxId is therefore set to 0 rather than kept.
bool MaxIdIn(LocalStore* store, const QString& table, int& maxId) {
    return ForEachRow(store, QStringLiteral("select MAX(id) from ") + table, {},
                      [&](const QSqlQuery& q) { maxId = q.value(0).toInt(); });
}

// Rows marked as deleted are left out, so nothing is fetched for them. The limit is bound as
// given, and SQLite takes a negative one as no limit.
bool IdsWithoutThumbIn(LocalStore* store, const QString& table, std::list<int>& ids, int limit) {
    return ForEachRow(store,
                      QStringLiteral("select id from ") + table +
                          QStringLiteral(" where is_thumb_loaded=0 and is_del=0 order by id desc limit ?"),
                      {limit}, [&](const QSqlQuery& q) { ids.push_back(q.value(0).toInt()); });
}

bool ThumbIn(LocalStore* store, const QString& table, int id, QString& thumb) {
    return ForEachRow(store, QStringLiteral("select thumb from ") + table + QStringLiteral(" where id=?"), {id},
                      [&](const QSqlQuery& q) { thumb = q.value(0).toString(); });
}

// True means that the update ran, not that a row changed: an id that is not stored also gives
// true.
bool SetThumbLoadedIn(LocalStore* store, const QString& table, int id) {
    QSqlQuery query = store->NewQuery();
    return store->ExecBoundOnQuery(
        query, QStringLiteral("update ") + table + QStringLiteral(" set is_thumb_loaded =1 where id=?"), {id});
}

// Rows marked with is_del are counted too, so the number can exceed what a search is able to show.
bool CountIn(LocalStore* store, const QString& table, int& count) {
    return ForEachRow(store, QStringLiteral("select count(id) from ") + table, {},
                      [&](const QSqlQuery& q) { count = q.value(0).toInt(); });
}

} // namespace

bool LocalStoreDataDriver::GetMaxModelId(int& maxId) { return MaxIdIn(m_store, kModels, maxId); }

// Has no limit, unlike the id list below, and returns the addresses along with the ids. The map
// orders them by ascending id and replaces an entry it already holds for an id.
bool LocalStoreDataDriver::GetModelsWithoutThumb(QMap<int, QString>& thumbs) {
    return ForEachRow(m_store, QStringLiteral("select id,thumb from models where is_thumb_loaded=0 and is_del=0"), {},
                      [&](const QSqlQuery& q) { thumbs.insert(q.value(0).toInt(), q.value(1).toString()); });
}

bool LocalStoreDataDriver::GetModelIdsWithoutThumb(std::list<int>& ids, int limit) {
    return IdsWithoutThumbIn(m_store, kModels, ids, limit);
}

bool LocalStoreDataDriver::GetModelThumb(int id, QString& thumb) { return ThumbIn(m_store, kModels, id, thumb); }

bool LocalStoreDataDriver::SetModelThumbLoaded(int id) { return SetThumbLoadedIn(m_store, kModels, id); }

bool LocalStoreDataDriver::GetModelCount(int& count) { return CountIn(m_store, kModels, count); }

// A model stored without a goods link gives a single space here, so an isEmpty() test alone does
// not detect the missing link.
bool LocalStoreDataDriver::GetModelGoodUrl(int id, QString& url) {
    return ForEachRow(m_store, QStringLiteral("select good_url from models where id = ?"), {id},
                      [&](const QSqlQuery& q) { url = q.value(0).toString(); });
}

// Can also take the mark back, which SetModelSkpFileLoaded cannot.
bool LocalStoreDataDriver::SetModelSkpLoaded(int id, bool value) {
    return m_store->ExecBound(QStringLiteral("update models set is_skp_model_loaded = ? where id = ?"),
                              {value ? 1 : 0, id});
}

// Returns the address as the service sent it, whether or not is_skp_model_loaded is set.
bool LocalStoreDataDriver::GetModelSkpFile(int id, QString& path) {
    return ForEachRow(m_store, QStringLiteral("select skp_model from models where id=?"), {id},
                      [&](const QSqlQuery& q) { path = q.value(0).toString(); });
}

bool LocalStoreDataDriver::SetModelSkpFileLoaded(int id) {
    QSqlQuery query = m_store->NewQuery();
    return m_store->ExecBoundOnQuery(query, QStringLiteral("update models set is_skp_model_loaded =1 where id=?"),
                                     {id});
}

bool LocalStoreDataDriver::GetMaxTextureId(int& maxId) { return MaxIdIn(m_store, kTextures, maxId); }

bool LocalStoreDataDriver::GetTextureIdsWithoutThumb(std::list<int>& ids, int limit) {
    return IdsWithoutThumbIn(m_store, kTextures, ids, limit);
}

bool LocalStoreDataDriver::GetTextureThumb(int id, QString& thumb) { return ThumbIn(m_store, kTextures, id, thumb); }

bool LocalStoreDataDriver::SetTextureThumbLoaded(int id) { return SetThumbLoadedIn(m_store, kTextures, id); }

bool LocalStoreDataDriver::GetTextureCount(int& count) { return CountIn(m_store, kTextures, count); }

bool LocalStoreDataDriver::SaveModelCategoryMap(const QMap<int, FilterMenuValue>& categories) {
    // Emptied and refilled in one transaction: a reader never meets an empty category table.
    InTransaction([&] {
        ClearDictionary(4);
        // The menu id is written as parent_id, and category_ids gets a single space because the
        // map carries no such list. The old rows have to be cleared before this loop, since
        // clearing afterwards would remove the new ones.
        for (auto it = categories.cbegin(); it != categories.cend(); ++it)
            m_store->ExecBound(QStringLiteral("insert into model_category \t\t\t\t\t\t (id,name,parent_id,category_ids) "
                                              "\t\t\t\t\t\t values (?,?,?,?)"),
                               {it.key(), it.value().GetName(), it.value().GetMenuId(), QStringLiteral(" ")});
        return true;
    });
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Catalogue search
// ---------------------------------------------------------------------------------------------------------

void LocalStoreDataDriver::SearchLocalItems(const UI_DataFilterArgs& args, QMap<int, ShowItemDataModel>& results) {
    const int code = args.GetCode();

    // Keyed by column, so the conditions come out in ascending column order.
    QMap<QString, Condition> conditions;
    // Code 13 looks at the local flag alone; category, color, keyword and the other choices have
    // no effect on it.
    if (code == 13) {
        if (args.GetIsLocal() > 0)
            conditions.insert(QStringLiteral("is_skp_model_loaded"), Equals(args.GetIsLocal()));
    } else if (code == 2) {
        AddSharedConditions(args, QStringLiteral("skin_ctg_id"), conditions);
    } else {
        AddSharedConditions(args, QStringLiteral("model_ctg_id"), conditions);
        if (args.GetThirdCategoryId() > 0)
            conditions.insert(QStringLiteral("third_model_category_id"), Equals(args.GetThirdCategoryId()));
        // The filter value is one above the stored catalogue type.
        if (args.GetType() > 0)
            conditions.insert(QStringLiteral("type"), Equals(args.GetType() - 1));
        if (args.GetIsLocal() > 0)
            conditions.insert(QStringLiteral("is_skp_model_loaded"), Equals(args.GetIsLocal()));
        // Items without a goods link are stored with good_id 0, so a comparison with zero is
        // enough and nothing needs binding.
        if (args.GetHasLink() > 0)
            conditions.insert(QStringLiteral("good_id"), Condition{QStringLiteral(" > 0 "), {}});
    }

    QString sql;
    // The reading loop below fetches columns by number, so the order of each select list is fixed.
    // Inserting a column in the middle shifts every later position.
    if (code == 13)
        sql = QStringLiteral("select DISTINCT id,name,type,model_ctg_id,space_ids,style_ids,color_id,thumb,max_model,"
                             "\t\t\t\t skp_model,third_model_category_id,is_del,is_thumb_loaded,is_max_model_loaded,"
                             "is_skp_model_loaded,good_id \t\t\t\t from models where ");
    else if (code == 2)
        sql = QStringLiteral("select DISTINCT id,name,skin_ctg_id,space_ids,style_ids,color_id,thumb, \t\t\t\t "
                             "third_model_category_id,is_del,is_thumb_loaded \t\t\t\t from textures where ");
    else
        sql = QStringLiteral("select DISTINCT id,name,type,model_ctg_id,space_ids,style_ids,color_id,thumb,max_model,"
                             "\t\t\t\tskp_model,third_model_category_id,is_del,is_thumb_loaded,is_max_model_loaded,"
                             "is_skp_model_loaded,good_id \t\t\t\tfrom models where ");
    QVariantList values;
    QStringList parts;
    // Text and values are gathered in the same pass, which keeps each placeholder matched to its
    // value. For models with color 5 and the keyword oak, the text has color_id first and name
    // second, and the bound values are 5 and %oak%.
    for (auto it = conditions.cbegin(); it != conditions.cend(); ++it) {
        parts << it.key() + it.value().text;
        values += it.value().values;
    }
    // Every condition is followed by "and" because a fixed is_del test always closes the clause.
    // Without conditions that test comes directly after "where", so the statement stays valid.
    if (!parts.isEmpty())
        sql += parts.join(QStringLiteral(" and ")) + QStringLiteral(" and ");
    if (code == 13)
        sql += QStringLiteral(" id<10000 and is_del = 0 order by id desc limit 10");
    else
        sql += QStringLiteral("is_del = 0 order by id desc limit 30000");

    QSqlQuery query = m_store->NewQuery();
    // A statement that fails leaves the results as they were, which a caller cannot tell from a
    // search without matches.
    if (!m_store->ExecBoundOnQuery(query, sql, values))
        return;
    // Numbering starts at 0 on each call, and insert replaces an entry with the same key. Pass an
    // empty map to get the rows of this search alone.
    int key = 0;
    while (query.next()) {
        ShowItemDataModel item;
        // The item's type is the search code, not the column named type; that one goes to
        // SetCatalogueType below.
        item.SetType(code);
        item.SetId(query.value(0).toInt());
        item.SetName(query.value(1).toString());
        if (code == 2) {
            // The texture select has no type column, so from here on its positions are one lower
            // than those for models: the category is 2 instead of 3, the thumbnail 6 instead of 7.
            item.SetCategory(query.value(2).toInt());
            item.SetSpaceIds(query.value(3).toString());
            item.SetStyleIds(query.value(4).toString());
            item.SetColorId(query.value(5).toInt());
            item.SetThumbUrl(query.value(6).toString());
        } else {
            item.SetCatalogueType(query.value(2).toInt());
            item.SetCategory(query.value(3).toInt());
            item.SetSpaceIds(query.value(4).toString());
            item.SetStyleIds(query.value(5).toString());
            item.SetColorId(query.value(6).toInt());
            item.SetThumbUrl(query.value(7).toString());
            // Position 8, max_model, is selected but not passed on; 9 is skp_model and 14 its
            // loaded flag.
            item.SetSkpFile(query.value(9).toString());
            item.SetSkpDownloaded(query.value(14).toInt());
            // Receives the stored goods id itself rather than 0 or 1, so a model linked to goods
            // 58 passes 58 and one without a link passes 0.
            item.SetIsGoods(query.value(15).toInt());
        }
        results.insert(key++, item);
    }
}
