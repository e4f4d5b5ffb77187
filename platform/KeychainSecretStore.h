#pragma once

#include "SecretStore.h"

#include <atomic>

// The system secret service through QtKeychain (libsecret or KWallet), under the service name "KIV".
// Once a call runs out of time or finds no backend, the store stays silent for the rest of the run, so
// a missing service costs one wait at most.
class KeychainSecretStore : public SecretStore {
public:
    bool Read(const QString& key, QString& value) override;
    bool Write(const QString& key, const QString& value) override;
    bool Remove(const QString& key) override;

    bool IsAvailable() const { return !m_unavailable.load(); }

private:
    std::atomic<bool> m_unavailable{false};
};
