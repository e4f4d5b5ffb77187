#pragma once

#include "SecretStore.h"

// A secret store for a session without a secret service: nothing is remembered, and keeping or forgetting a
// password succeeds without asking anyone.
class NoSecrets : public SecretStore {
public:
    bool Read(const QString&, QString&) override { return false; }
    bool Write(const QString&, const QString&) override { return true; }
    bool Remove(const QString&) override { return true; }
};
