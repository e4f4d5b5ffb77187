/*
 * Replaces and reads the small lookup tables of the local store: spaces, colours, styles, model
 * and texture categories, and the relation from a category name to category ids. A kind number
 * picks the table, and a save empties and refills it inside one transaction. The readers run a
 * fixed select and add its rows to the caller's map. The lookup by top category goes from a number
 * to a name, from the name to a list of ids, and from those to their child categories, so the map
 * of top names must be filled first.
 */
#include "LocalStore.h"
#include "LocalStoreDataDriver.h"

#include <QMutexLocker>
#include <QSqlQuery>

#include <json/value.h>

// The numbers must agree with the switch in SaveDictionary, which picks the row writer for the
// same kind. An unknown kind gives an empty name, which ClearDictionary takes as a refusal.
QString LocalStoreDataDriver::DictionaryTable(int kind) {
    switch (kind) {
    case 1: return QStringLiteral("space");
    case 2: return QStringLiteral("color");
    case 3: return QStringLiteral("style");
    case 4: return QStringLiteral("model_category");
    case 5: return QStringLiteral("texture_category");
    case 6: return QStringLiteral("model_category_rel");
    default: return QString();
    }
}

bool LocalStoreDataDriver::ClearDictionary(int kind) {
    const QString table = DictionaryTable(kind);
    // Without this check an unknown kind would run a DELETE that names no table.
    if (table.isEmpty())
        return false;
    return m_store->Exec(QStringLiteral("DELETE FROM ") + table);
}

// Duplicate ids in the list break the primary key, so the insert fails and the whole save is
// undone.
bool LocalStoreDataDriver::SaveDictionary(const Json::Value& items, int kind) {
    if (kind < 1 || kind > 5) {
        // No row writer for these kinds: the table of kind 6 is emptied, any other kind changes nothing.
        ClearDictionary(kind);
        // True is returned whatever the clearing gave, so a caller cannot tell from the result
        // whether kind 6 was emptied.
        return true;
    }
    // The old rows go only when every new one went in; readers see the old or the new table, never an
    // empty or half-filled one.
    return InTransaction([&] {
        if (!ClearDictionary(kind))
            return false;
        // Anything but an array, null included, counts as an empty list: the table stays cleared
        // and the save succeeds.
        if (!items.isArray())
            return true;
        for (Json::ArrayIndex i = 0; i < items.size(); ++i) {
            const Json::Value& item = items[i];
            bool ok = false;
            switch (kind) {
            case 1: ok = InsertSpace(item); break;
            case 2: ok = InsertColor(item); break;
            case 3: ok = InsertStyle(item); break;
            case 4: ok = InsertModelCategory(item); break;
            case 5: ok = InsertTextureCategory(item); break;
            }
            if (!ok)
                return false;
        }
        return true;
    });
}

bool LocalStoreDataDriver::InsertIdName(const QString& sql, const Json::Value& item) {
    return m_store->ExecBound(sql, {JsonInt(item, "id"), JsonText(item, "name")});
}

bool LocalStoreDataDriver::InsertSpace(const Json::Value& item) {
    return InsertIdName(QStringLiteral("insert into space (id,name) values (?,?)"), item);
}

bool LocalStoreDataDriver::InsertStyle(const Json::Value& item) {
    return InsertIdName(QStringLiteral("insert into style (id,name) values (?,?)"), item);
}

bool LocalStoreDataDriver::InsertColor(const Json::Value& item) {
    return InsertIdName(QStringLiteral("insert into color (id,name) values (?,?)"), item);
}

bool LocalStoreDataDriver::InsertModelCategory(const Json::Value& item) {
    return m_store->ExecBound(
        QStringLiteral("insert into model_category (id,name,parent_id,category_ids) values (?,?,?,?)"),
        {JsonInt(item, "id"), JsonText(item, "name"), JsonInt(item, "parent"), JsonText(item, "category_ids")});
}

bool LocalStoreDataDriver::InsertTextureCategory(const Json::Value& item) {
    return m_store->ExecBound(QStringLiteral("insert into texture_category (id,name,parent_id) values (?,?,?)"),
                              {JsonInt(item, "id"), JsonText(item, "name"), JsonInt(item, "parent")});
}

// Replaces the whole relation table, one row per member of the object. An empty object or a value
// of another type still empties the table, but the result is then false, because no insert has set
// the flag.
bool LocalStoreDataDriver::InsertModelCategoryRel(const Json::Value& relations) {
    bool last = false;
    const bool committed = InTransaction([&] {
        if (!ClearDictionary(6))
            return false;
        if (!relations.isObject())
            return true;
        // Member names come in ascending byte order.
        for (const std::string& name : relations.getMemberNames()) {
            const Json::Value& ids = relations[name];
            // A single id may come as a number: 12 is stored as the text "12", the same form as a
            // list of one. Values of other types give a null text.
            const QString idsText = ids.isString() ? QString::fromStdString(ids.asString())
                                    : (ids.isNumeric() ? QString::fromStdString(ids.asString()) : QString());
            // The id column is left out: as an integer primary key, SQLite numbers it by itself.
            last = m_store->ExecBound(QStringLiteral("insert into model_category_rel (key,ids) values (?,?)"),
                                      {QString::fromStdString(name), idsText});
            if (!last)
                return false;
        }
        return true;
    });
    return committed && last;
}

// The select must give the id first and the name second. Rows are added to what the map already
// holds, and an entry with the same id is replaced. When the query fails the map is left as it
// was.
bool LocalStoreDataDriver::IdNameRows(const QString& sql, QMap<int, IdNameRecord>& out) {
    QSqlQuery query = m_store->NewQuery();
    if (!m_store->ExecBoundOnQuery(query, sql))
        return false;
    while (query.next()) {
        const int id = query.value(0).toInt();
        out.insert(id, IdNameRecord(id, query.value(1).toString()));
    }
    return true;
}

// Works like IdNameRows, with the parent's id expected as the third column.
bool LocalStoreDataDriver::CategoryRows(const QString& sql, QMap<int, FilterMenuValue>& out) {
    QSqlQuery query = m_store->NewQuery();
    if (!m_store->ExecBoundOnQuery(query, sql))
        return false;
    while (query.next()) {
        const int id = query.value(0).toInt();
        out.insert(id, FilterMenuValue(id, query.value(1).toString(), query.value(2).toInt()));
    }
    return true;
}

bool LocalStoreDataDriver::GetSpaces(QMap<int, IdNameRecord>& out) {
    return IdNameRows(QStringLiteral("select id,name from space"), out);
}

bool LocalStoreDataDriver::GetStyles(QMap<int, IdNameRecord>& out) {
    return IdNameRows(QStringLiteral("select id,name from style"), out);
}

bool LocalStoreDataDriver::GetColors(QMap<int, IdNameRecord>& out) {
    return IdNameRows(QStringLiteral("select id,name from color"), out);
}

bool LocalStoreDataDriver::GetModelCategories(QMap<int, FilterMenuValue>& out) {
    return CategoryRows(QStringLiteral("select id,name,parent_id from model_category"), out);
}

bool LocalStoreDataDriver::GetTextureCategories(QMap<int, FilterMenuValue>& out) {
    return CategoryRows(QStringLiteral("select id,name,parent_id from texture_category"), out);
}

// The map is keyed by the stored name, so of several rows with one key the last one read stays.
// For example, "3,,7" becomes the set 0, 3, 7, and an empty text becomes a set holding just 0.
bool LocalStoreDataDriver::GetModelCategoryRels(QMap<QString, QSet<int>>& out) {
    QSqlQuery query = m_store->NewQuery();
    if (!m_store->ExecBoundOnQuery(query, QStringLiteral("select id,key,ids from model_category_rel")))
        return false;
    while (query.next()) {
        QSet<int> ids;
        // Empty parts are kept and read as 0, as every reader of these sets expects.
        const QStringList parts = query.value(2).toString().split(QChar(u','));
        for (const QString& part : parts)
            ids.insert(part.toInt(nullptr, 10));
        out.insert(query.value(1).toString(), ids);
    }
    return true;
}

// Takes the same lock as InitTopCategories, so a name is never read while the map is being filled.
// An id that is not in the map gives a null string.
QString LocalStoreDataDriver::GetTopCategoryName(int id) {
    QMutexLocker lock(&m_topCategoryLock);
    return m_topCategories.value(id);
}

// Returns the direct children of the listed categories, then the listed ids themselves. With "5,8"
// stored, and 51 and 52 as the children of 5, the result is "51,52,5,8". Deeper levels are not
// followed.
QString LocalStoreDataDriver::GetCategoryIdsByKey(int topId) {
    const QString name = Instance()->GetTopCategoryName(topId);
    QString ids;
    {
        QSqlQuery query = m_store->NewQuery();
        if (m_store->ExecBoundOnQuery(query, QStringLiteral("select ids from model_category_rel where key=?"), {name})) {
            // The key column is not unique in the table, so the last row read decides.
            while (query.next())
                ids = query.value(0).toString();
        }
    }
    // Stops here because splitting an empty text would still give one empty part to query for.
    if (ids.isEmpty())
        return QString();
    QString children;
    const QStringList parts = ids.split(QChar(u','));
    for (const QString& part : parts) {
        QSqlQuery query = m_store->NewQuery();
        // parent_id is compared with the part as text, as the stored relation gives it.
        if (!m_store->ExecBoundOnQuery(query, QStringLiteral("select id from model_category where parent_id=?"),
                                       {part}))
            continue;
        // Each child brings its own trailing comma, so the stored list can be joined on directly,
        // with or without children.
        while (query.next())
            children += QStringLiteral("%1,").arg(query.value(0).toInt());
    }
    return children + ids;
}

// Found ids are appended, so whatever the list held before stays in front of them.
bool LocalStoreDataDriver::GetCategoryIdsLike(int id, QList<int>& out) {
    QSqlQuery query = m_store->NewQuery();
    if (!m_store->ExecBoundOnQuery(
            query, QStringLiteral("select id from model_category where category_ids like ?") + LikeEscapeClause(),
            {LikeContains(QString::number(id))}))
        return false;
    while (query.next())
        out.append(query.value(0).toInt());
    return true;
}
