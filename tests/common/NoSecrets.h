#pragma once

#include "SecretStore.h"

// No secret service in a test's session: the remembered password is never asked for, and writes succeed.
class NoSecrets : public SecretStore {
public:
    bool Read(const QString&, QString&) override { return false; }
    bool Write(const QString&, const QString&) override { return true; }
    bool Remove(const QString&) override { return true; }
};
