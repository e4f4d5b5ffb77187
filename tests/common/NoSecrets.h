#pragma once

#include "SecretStore.h"

// A secret store for a session without a secret service: nothing is remembered, and keeping or forgetting a
// password succeeds without asking anyone. It answers at once.
class NoSecrets : public SecretStore {
public:
    void Read(const QString&, QObject*, ReadAnswer answer) override { answer(false, QString()); }
    void Write(const QString&, const QString&, QObject*, DoneAnswer answer) override { answer(true); }
    void Remove(const QString&, QObject*, DoneAnswer answer) override { answer(true); }
};
