/*
 * Gives the table-specific code of this class its common ground: building the store at
 * construction, running bound statements and transactions on it, turning user text and ids into
 * SQL fragments, and reading loosely typed service JSON. ReplaceRows builds on InTransaction, and
 * both go through m_store, so Init must have set that pointer first. The text, table-name and JSON
 * helpers are static and touch no member, so they work without an instance.
 */
#include "LocalStoreDataDriver.h"
#include "LocalStore.h"
#include "UserSettingStoreModel.h"

#include <json/value.h>

LocalStoreDataDriver::LocalStoreDataDriver() { Init(); }

void LocalStoreDataDriver::Init() {
    m_settingsModel = new UserSettingStoreModel;
    m_store = new LocalStore;
    // An unconnected store makes every table check and CREATE fail quietly; the client runs on
    // without its local data.
    CreateTables();
    InitTopCategories();
}

bool LocalStoreDataDriver::InTransaction(const std::function<bool()>& body) {
    // When the transaction cannot be opened the body never runs, so a false result can also mean
    // that the body was not called at all.
    if (!m_store->Transaction())
        return false;
    if (!body()) {
        m_store->Rollback();
        return false;
    }
    return m_store->Commit();
}

bool LocalStoreDataDriver::ReplaceRows(const QString& deleteSql, const QVariantList& deleteValues,
                                       const QString& insertSql, const QList<QVariantList>& rows) {
    return InTransaction([&] {
        if (!m_store->ExecBound(deleteSql, deleteValues))
            return false;
        // With no rows to insert, this amounts to a plain delete that is still committed.
        for (const QVariantList& row : rows) {
            if (!m_store->ExecBound(insertSql, row))
                return false;
        }
        return true;
    });
}

bool LocalStoreDataDriver::ExecBound(const QString& sql, const QVariantList& values, int* changed) {
    return m_store->ExecBound(sql, values, changed);
}

QString LocalStoreDataDriver::EscapeLike(const QString& text) {
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        // The backslash needs escaping as much as the wildcards, since it is the escape sign
        // itself. A single pass over the input keeps the added backslashes from being escaped
        // again: 50%_a becomes 50\%\_a.
        if (c == u'\\' || c == u'%' || c == u'_')
            out += QChar(u'\\');
        out += c;
    }
    return out;
}

QString LocalStoreDataDriver::LikeContains(const QString& text) {
    return QChar(u'%') + EscapeLike(text) + QChar(u'%');
}

QString LocalStoreDataDriver::IntList(const QList<int>& ids) {
    QStringList parts;
    parts.reserve(ids.size());
    for (int id : ids)
        parts << QString::number(id);
    return parts.join(QChar(u','));
}

QString LocalStoreDataDriver::IntListFromText(const QString& commaSeparated) {
    QList<int> ids;
    const QStringList parts = commaSeparated.split(QChar(u','));
    for (const QString& part : parts) {
        bool ok = false;
        // Parts that are not whole numbers vanish without an error, so "3, x,5" gives "3,5". An
        // empty text splits into one empty part, which also fails to convert and leaves the list
        // empty.
        const int id = part.trimmed().toInt(&ok, 10);
        if (ok)
            ids << id;
    }
    return IntList(ids);
}

QStringList LocalStoreDataDriver::TableNames() {
    static const QStringList names = {
        QStringLiteral("color"),          QStringLiteral("kv_user_setting"),    QStringLiteral("loaded_models"),
        QStringLiteral("local_login"),    QStringLiteral("model_category"),     QStringLiteral("model_category_rel"),
        QStringLiteral("models"),         QStringLiteral("my_tasks"),           QStringLiteral("my_transfer_history"),
        QStringLiteral("soft_info"),      QStringLiteral("space"),              QStringLiteral("style"),
        QStringLiteral("texture_category"), QStringLiteral("textures"),         QStringLiteral("user_news"),
    };
    return names;
}

// SQL cannot bind a table name as a parameter, so a name has to pass this check before it is
// spliced into a statement. The comparison is case-sensitive.
bool LocalStoreDataDriver::IsStoreTable(const QString& name) { return TableNames().contains(name); }

int LocalStoreDataDriver::JsonInt(const Json::Value& object, const char* key) {
    if (!object.isObject() || !object.isMember(key))
        return 0;
    const Json::Value& v = object[key];
    if (v.isInt())
        return v.asInt();
    if (v.isUInt())
        return int(v.asUInt());
    if (v.isIntegral())
        return int(v.asInt64());
    if (v.isDouble())
        return int(v.asDouble());
    if (v.isBool())
        return v.asBool() ? 1 : 0;
    // Text has to be a whole number: " 12 " gives 12 but "7.9" gives 0, whereas a JSON number 7.9
    // is cut to 7 above.
    if (v.isString())
        return QString::fromStdString(v.asString()).trimmed().toInt(nullptr, 10);
    return 0;
}

double LocalStoreDataDriver::JsonDouble(const Json::Value& object, const char* key) {
    if (!object.isObject() || !object.isMember(key))
        return 0.0;
    const Json::Value& v = object[key];
    if (v.isNumeric())
        return v.asDouble();
    if (v.isString())
        return QString::fromStdString(v.asString()).trimmed().toDouble();
    return 0.0;
}

QString LocalStoreDataDriver::JsonText(const Json::Value& object, const char* key) {
    if (!object.isObject() || !object.isMember(key))
        return QString();
    const Json::Value& v = object[key];
    if (v.isString())
        return QString::fromStdString(v.asString());
    // Numbers and booleans are accepted as text, 5 as "5" and true as "true". Arrays and objects
    // must not reach asString, which throws for them, so they end as an empty text.
    if (v.isIntegral() || v.isDouble() || v.isBool())
        return QString::fromStdString(v.asString());
    return QString();
}
