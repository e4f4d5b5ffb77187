#pragma once

#include <QString>

#include <memory>

namespace Json {
class Value;
}

// A thread-safe store of texts and JSON values addressed by a group and a key, kept in memory for the life of
// its owner. Drivers hand results of background calls to the windows through it, pages pass extra request
// arguments to their drivers, and the application settings keep the keys of config.ini in it.
//
// The text store and the JSON store are independent (a group and key may hold one of each) and each has its
// own mutex, held for one operation only; values are copied in and out under the lock. Later sets overwrite;
// only RemoveGroup takes entries out.
class DataCache {
public:
    DataCache();
    virtual ~DataCache();
    DataCache(const DataCache&) = delete;
    DataCache& operator=(const DataCache&) = delete;

    virtual void SetString(const QString& group, const QString& key, const QString& value);
    // The empty text when the group or the key is absent.
    virtual QString GetString(const QString& group, const QString& key);
    virtual void SetJson(const QString& group, const QString& key, Json::Value value);
    // A null value when the group or the key is absent.
    virtual Json::Value GetJson(const QString& group, const QString& key);
    virtual bool HasJson(const QString& group, const QString& key);
    // Every text and JSON value of the group.
    void RemoveGroup(const QString& group);

private:
    struct Stores;
    std::unique_ptr<Stores> d;
};
