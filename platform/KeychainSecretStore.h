#pragma once

#include "SecretStore.h"

#include <atomic>
#include <functional>
#include <memory>

// The system secret service through QtKeychain (libsecret or KWallet), under the service name "KIV".
//
// The jobs run on one thread of the process's own, shared by every store: choosing a backend may ask the
// session bus and wait for its reply, which must not hold the caller's thread, and QtKeychain runs its jobs one
// after another only when they all come from one thread. Each answer crosses back to the caller's context by a
// queued signal, never before the call returns; a job that has not finished within the time limit answers as
// failed then, and its late end is dropped. Once a call runs out of time or finds no backend, the store answers
// every later call as failed, so a missing service costs one wait at most.
class KeychainSecretStore : public SecretStore {
public:
    void Read(const QString& key, QObject* context, ReadAnswer answer) override;
    void Write(const QString& key, const QString& value, QObject* context, DoneAnswer answer) override;
    void Remove(const QString& key, QObject* context, DoneAnswer answer) override;

    bool IsAvailable() const { return !m_unavailable->load(); }

    struct Outcome {
        bool finished = false; // the job ended within the time limit
        int error = -1;        // QKeychain::Error once finished
        QString text;
    };

private:
    enum class Kind { Read, Write, Remove };
    // Runs one job on the store's thread; done gets its outcome on the context's thread.
    void Run(Kind kind, const QString& key, const QString& value, QObject* context,
             std::function<void(const Outcome&)> done);

    // Shared with the answers under way, which may outlive the store.
    std::shared_ptr<std::atomic<bool>> m_unavailable = std::make_shared<std::atomic<bool>>(false);
};
