#pragma once

#include <QString>

// One place for the few secrets the client remembers (the last sign-in password).
//
// Every call is bounded in time, and any failure (no secret service, a locked or refused store, a time-out)
// reads as "nothing remembered" and never blocks a sign-in. Tests install a store of their own.
class SecretStore {
public:
    virtual ~SecretStore() = default;

    // The store in use: the system's secret service unless SetInstance installed another.
    static SecretStore* Instance();
    // Installs a store (not owned; nullptr brings back the system one).
    static void SetInstance(SecretStore* store);

    // How long one call may take (3 s unless changed).
    static void SetTimeLimitMs(int ms);
    static int TimeLimitMs();

    // False when nothing is remembered under the key or the store could not answer.
    virtual bool Read(const QString& key, QString& value) = 0;
    virtual bool Write(const QString& key, const QString& value) = 0;
    virtual bool Remove(const QString& key) = 0;
};
