/*
 * Keeps a registry hive as a tree of Key nodes in memory and mirrors it to a JSON file. The
 * constructor loads the file into the tree through readKey; lookups and changes then split the
 * path and walk the tree, and only Sync writes it back, through writeKey. Changes not followed by
 * Sync are lost with the object. A file that could not be read or parsed clears m_valid, which
 * blocks Sync for the life of the object so that the file stays as it was.
 */
#include "RegistryStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

#include <vector>

// One node of the tree. Children and values sit in vectors in insertion order and are searched
// linearly, so lookups can ignore letter case while the stored spelling stays.
struct RegistryStore::Key {
    struct Value {
        QString name;
        QVariant data;
    };
    struct Child {
        QString name;
        // Held by pointer so that a Key* handed out by child() stays valid when the vector grows.
        std::unique_ptr<Key> key;
    };
    std::vector<Child> keys;
    std::vector<Value> values;

    Key* child(const QString& name) const {
        for (const Child& c : keys)
            if (c.name.compare(name, Qt::CaseInsensitive) == 0)
                return c.key.get();
        return nullptr;
    }
    Key* childOrNew(const QString& name) {
        if (Key* k = child(name))
            return k;
        keys.push_back({name, std::make_unique<Key>()});
        return keys.back().key.get();
    }
    const Value* findValue(const QString& name) const {
        for (const Value& v : values)
            if (v.name.compare(name, Qt::CaseInsensitive) == 0)
                return &v;
        return nullptr;
    }
    void setValue(const QString& name, const QVariant& data) {
        for (Value& v : values)
            if (v.name.compare(name, Qt::CaseInsensitive) == 0) {
                v.data = data;
                return;
            }
        values.push_back({name, data});
    }
    void removeNamed(const QString& name) {
        // Goes through the whole list, as a loaded file may hold values "A" and "a" side by side;
        // erasing just the first would bring the second to light.
        for (auto it = values.begin(); it != values.end();)
            it = it->name.compare(name, Qt::CaseInsensitive) == 0 ? values.erase(it) : it + 1;
        for (auto it = keys.begin(); it != keys.end();)
            it = it->name.compare(name, Qt::CaseInsensitive) == 0 ? keys.erase(it) : it + 1;
    }
};

namespace {

QStringList splitPath(const QString& path) {
    QString p = path;
    // Both separators count and empty parts vanish: "\Software\\KIV\" gives Software and KIV, so a
    // trailing separator does not name an empty value.
    p.replace(QChar(u'\\'), QChar(u'/'));
    return p.split(QChar(u'/'), Qt::SkipEmptyParts);
}

RegistryStore::Key* walk(RegistryStore::Key* root, const QStringList& names) {
    // With no names the root itself is the answer, which lets an empty path stand for the whole
    // hive.
    RegistryStore::Key* k = root;
    for (const QString& n : names) {
        if (!k)
            return nullptr;
        k = k->child(n);
    }
    return k;
}

// Numbers and texts map onto JSON directly; raw bytes are kept as hex so that any byte survives.
QJsonValue toJson(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::QByteArray:
        return QJsonObject{{QStringLiteral("binary"), QString::fromLatin1(v.toByteArray().toHex())}};
    case QMetaType::QStringList:
        return QJsonArray::fromStringList(v.toStringList());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return QJsonValue(v.toLongLong());
    default:
        // Other types are kept as their text form, so a double 1.5 comes back as the text "1.5".
        return QJsonValue(v.toString());
    }
}

QVariant fromJson(const QJsonValue& j) {
    if (j.isString())
        return j.toString();
    // toInteger keeps whole numbers beyond 2^53 exact, which a double would round.
    if (j.isDouble())
        return QVariant(j.toInteger());
    if (j.isArray()) {
        QStringList list;
        for (const QJsonValue& e : j.toArray())
            list << e.toString();
        return list;
    }
    if (j.isObject())
        return QByteArray::fromHex(j.toObject().value(QStringLiteral("binary")).toString().toLatin1());
    if (j.isBool())
        return static_cast<qint64>(j.toBool() ? 1 : 0);
    return QString();
}

void readKey(const QJsonObject& obj, RegistryStore::Key* key) {
    const QJsonObject values = obj.value(QStringLiteral("values")).toObject();
    for (auto it = values.begin(); it != values.end(); ++it)
        key->values.push_back({it.key(), fromJson(it.value())});
    const QJsonObject keys = obj.value(QStringLiteral("keys")).toObject();
    // childOrNew merges sub-keys whose names differ only in case; the values above are appended as
    // they come.
    for (auto it = keys.begin(); it != keys.end(); ++it)
        readKey(it.value().toObject(), key->childOrNew(it.key()));
}

QJsonObject writeKey(const RegistryStore::Key& key) {
    QJsonObject obj;
    if (!key.values.empty()) {
        QJsonObject values;
        for (const auto& v : key.values)
            values.insert(v.name, toJson(v.data));
        obj.insert(QStringLiteral("values"), values);
    }
    if (!key.keys.empty()) {
        QJsonObject keys;
        for (const auto& c : key.keys)
            keys.insert(c.name, writeKey(*c.key));
        obj.insert(QStringLiteral("keys"), keys);
    }
    return obj;
}

// Puts a key's own values before those of its sub-keys: a value x and a sub-key b holding y give
// "x", "b/y". The prefix is empty or ends in "/".
void collect(const RegistryStore::Key& key, const QString& prefix, QStringList* out) {
    for (const auto& v : key.values)
        out->append(prefix + v.name);
    for (const auto& c : key.keys)
        collect(*c.key, prefix + c.name + QChar(u'/'), out);
}

} // namespace

RegistryStore::RegistryStore(Hive hive) : RegistryStore(hive, DefaultFilePath(hive)) {}

RegistryStore::RegistryStore(Hive hive, const QString& filePath)
    : m_hive(hive), m_filePath(filePath), m_root(std::make_unique<Key>()) {
    // Needs m_root, which the initialisers have already made.
    load();
}

// Defined here because unique_ptr needs the complete Key to delete it, and the header only
// declares that type.
RegistryStore::~RegistryStore() = default;

QString RegistryStore::HiveName(Hive hive) {
    return hive == LocalMachine ? QStringLiteral("HKEY_LOCAL_MACHINE") : QStringLiteral("HKEY_CURRENT_USER");
}

QString RegistryStore::DefaultFilePath(Hive hive) {
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/KIV/registry/") + HiveName(hive) + QStringLiteral(".json");
}

bool RegistryStore::SplitRootPath(const QString& fullPath, Hive* hive, QString* rest) {
    QStringList parts = splitPath(fullPath);
    if (parts.isEmpty())
        return false;
    // A bare "HKCU" is accepted too and leaves the rest empty; on an unknown hive neither output
    // is touched.
    const QString head = parts.takeFirst();
    Hive h;
    if (head.compare(QLatin1String("HKEY_CURRENT_USER"), Qt::CaseInsensitive) == 0
        || head.compare(QLatin1String("HKCU"), Qt::CaseInsensitive) == 0)
        h = CurrentUser;
    else if (head.compare(QLatin1String("HKEY_LOCAL_MACHINE"), Qt::CaseInsensitive) == 0
             || head.compare(QLatin1String("HKLM"), Qt::CaseInsensitive) == 0)
        h = LocalMachine;
    else
        return false;
    if (hive)
        *hive = h;
    if (rest)
        *rest = parts.join(QChar(u'/'));
    return true;
}

void RegistryStore::load() {
    QFile f(m_filePath);
    if (!f.exists())
        return;
    if (!f.open(QIODevice::ReadOnly)) {
        m_valid = false;
        return;
    }
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &err);
    // An empty file fails here as well, unlike a missing one, and so cannot be overwritten by
    // Sync.
    if (err.error != QJsonParseError::NoError || !doc.isObject()) {
        m_valid = false;
        return;
    }
    readKey(doc.object(), m_root.get());
}

bool RegistryStore::keyExists(const QString& keyPath) const {
    return walk(m_root.get(), splitPath(keyPath)) != nullptr;
}

QStringList RegistryStore::childKeys(const QString& keyPath) const {
    QStringList out;
    if (const Key* k = walk(m_root.get(), splitPath(keyPath)))
        for (const auto& c : k->keys)
            out << c.name;
    return out;
}

QStringList RegistryStore::valueNames(const QString& keyPath) const {
    QStringList out;
    if (const Key* k = walk(m_root.get(), splitPath(keyPath)))
        for (const auto& v : k->values)
            out << v.name;
    return out;
}

QStringList RegistryStore::allKeys(const QString& keyPath) const {
    QStringList out;
    if (const Key* k = walk(m_root.get(), splitPath(keyPath)))
        collect(*k, QString(), &out);
    return out;
}

bool RegistryStore::contains(const QString& valuePath) const {
    // Works because setValue refuses invalid variants, so an invalid result can only mean a
    // missing value.
    return value(valuePath).isValid();
}

QVariant RegistryStore::value(const QString& valuePath) const {
    QStringList names = splitPath(valuePath);
    if (names.isEmpty())
        return {};
    const QString name = names.takeLast();
    const Key* k = walk(m_root.get(), names);
    if (!k)
        return {};
    const Key::Value* v = k->findValue(name);
    return v ? v->data : QVariant();
}

bool RegistryStore::setValue(const QString& valuePath, const QVariant& value) {
    QStringList names = splitPath(valuePath);
    if (names.isEmpty() || !value.isValid())
        return false;
    const QString name = names.takeLast();
    Key* k = m_root.get();
    for (const QString& n : names)
        k = k->childOrNew(n);
    // Store numbers as one integer type so that reading back gives the same type whatever was passed.
    QVariant stored = value;
    // The JSON form decides the type kept: an int 5 becomes qint64 5, as fromJson would return it,
    // while byte arrays and lists match neither branch and stay as passed.
    const QJsonValue j = toJson(value);
    if (j.isDouble())
        stored = QVariant(static_cast<qint64>(value.toLongLong()));
    else if (j.isString())
        stored = value.toString();
    k->setValue(name, stored);
    return true;
}

bool RegistryStore::createKey(const QString& keyPath) {
    const QStringList names = splitPath(keyPath);
    if (names.isEmpty())
        return false;
    Key* k = m_root.get();
    for (const QString& n : names)
        k = k->childOrNew(n);
    return true;
}

void RegistryStore::remove(const QString& path) {
    QStringList names = splitPath(path);
    if (names.isEmpty()) {
        m_root = std::make_unique<Key>();
        return;
    }
    const QString name = names.takeLast();
    // A missing parent means there is nothing to remove, and no keys are created on the way.
    if (Key* parent = walk(m_root.get(), names))
        parent->removeNamed(name);
}

bool RegistryStore::Sync() {
    if (!m_valid)
        return false;
    // The result is not checked: with no folder the open below fails and reports it.
    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    QSaveFile f(m_filePath);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(QJsonDocument(writeKey(*m_root)).toJson(QJsonDocument::Indented));
    // QSaveFile remembers a failed write, so commit returns false for it and leaves the old file
    // in place; the write needs no check of its own.
    return f.commit();
}
