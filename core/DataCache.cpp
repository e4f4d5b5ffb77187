/*
 * Keeps texts and JSON in two separate nested maps, group to key to value. Setters create a
 * missing group through operator[], while readers search with constFind, so asking for an absent
 * group adds nothing.
 */
#include "DataCache.h"

#include <QMap>
#include <QMutex>
#include <QMutexLocker>

#include <json/value.h>

struct DataCache::Stores {
    QMap<QString, QMap<QString, QString>> texts;
    QMutex textMutex;
    QMap<QString, QMap<QString, Json::Value>> jsons;
    QMutex jsonMutex;
};

DataCache::DataCache() : d(new Stores) {}

// Defined here because unique_ptr needs the complete Stores type to delete it, and the header only
// declares that type.
DataCache::~DataCache() = default;

void DataCache::SetString(const QString& group, const QString& key, const QString& value) {
    QMutexLocker lock(&d->textMutex);
    d->texts[group].insert(key, value);
}

QString DataCache::GetString(const QString& group, const QString& key) {
    QString value;
    QMutexLocker lock(&d->textMutex);
    const auto it = d->texts.constFind(group);
    if (it != d->texts.cend())
        value = it->value(key);
    return value;
}

void DataCache::SetJson(const QString& group, const QString& key, Json::Value value) {
    QMutexLocker lock(&d->jsonMutex);
    d->jsons[group].insert(key, std::move(value));
}

Json::Value DataCache::GetJson(const QString& group, const QString& key) {
    Json::Value value;
    QMutexLocker lock(&d->jsonMutex);
    const auto it = d->jsons.constFind(group);
    if (it != d->jsons.cend()) {
        const auto entry = it->constFind(key);
        if (entry != it->cend())
            value = *entry;
    }
    return value;
}

// Tells a stored null from an absent entry, which GetJson returns alike.
bool DataCache::HasJson(const QString& group, const QString& key) {
    QMutexLocker lock(&d->jsonMutex);
    const auto it = d->jsons.constFind(group);
    return it != d->jsons.cend() && it->contains(key);
}

void DataCache::RemoveGroup(const QString& group) {
    {
        // The inner scope releases the text mutex before the JSON one is taken, so no thread holds
        // both. In between, a reader can find the texts gone and the JSON still present.
        QMutexLocker lock(&d->textMutex);
        d->texts.remove(group);
    }
    QMutexLocker lock(&d->jsonMutex);
    d->jsons.remove(group);
}
