/*
 * Holds the process-wide choice of secret store and the time limit in atomics, so several threads
 * can read and set them; the system store is created at the first Instance() call that finds none
 * installed.
 */
#include "SecretStore.h"
#include "KeychainSecretStore.h"

#include <atomic>

namespace {
std::atomic<SecretStore*> g_installed{nullptr};
std::atomic<int> g_timeLimitMs{3000};
std::atomic<quint64> g_installs{0};
} // namespace

SecretStore* SecretStore::Instance() {
    if (SecretStore* s = g_installed.load())
        return s;
    static KeychainSecretStore* system = new KeychainSecretStore; // lives as long as the process
    return system;
}

void SecretStore::SetInstance(SecretStore* store) {
    g_installed.store(store);
    ++g_installs;
}

quint64 SecretStore::Installs() { return g_installs.load(); }

// Zero and negative limits become 1 ms.
void SecretStore::SetTimeLimitMs(int ms) { g_timeLimitMs.store(ms > 0 ? ms : 1); }

int SecretStore::TimeLimitMs() { return g_timeLimitMs.load(); }
