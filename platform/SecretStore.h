#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

class QObject;

// One place for the few secrets the client remembers (the last sign-in password).
//
// No call waits for the store: each answers once through its answer function, on the thread of the context
// object and only while that object lives, which may be before the call returns (a store that knows at once)
// or well after it (the system's secret service). Every call is bounded in time, and any failure (no secret
// service, a locked or refused store, a time-out) reads as "nothing remembered" and never blocks a sign-in.
// Tests install a store of their own.
class SecretStore {
public:
    using ReadAnswer = std::function<void(bool found, const QString& value)>;
    using DoneAnswer = std::function<void(bool ok)>;

    virtual ~SecretStore() = default;

    // The store in use: the system's secret service unless SetInstance installed another.
    static SecretStore* Instance();
    // Installs a store (not owned; nullptr brings back the system one).
    static void SetInstance(SecretStore* store);
    // Counts the installs: what a cache learnt from the store before the last install is stale, even when the
    // same store, or a new one at the same address, was installed again.
    static quint64 Installs();

    // How long one call may take before it answers as failed (3 s unless changed).
    static void SetTimeLimitMs(int ms);
    static int TimeLimitMs();

    // found is false when nothing is remembered under the key or the store could not answer.
    virtual void Read(const QString& key, QObject* context, ReadAnswer answer) = 0;
    virtual void Write(const QString& key, const QString& value, QObject* context, DoneAnswer answer) = 0;
    // ok also when nothing was remembered under the key.
    virtual void Remove(const QString& key, QObject* context, DoneAnswer answer) = 0;
};
