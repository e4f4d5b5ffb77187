#pragma once

#include "CallExecutor.h"

#include <QObject>
#include <QString>

#include <functional>
#include <utility>

// The attempt a login driver's relogin timer makes: one at a time, on a worker of its own, so the GUI thread
// never waits for the service; a tick while one waits starts none. The outcome comes back on the driver's
// thread.
class ReloginTick {
public:
    explicit ReloginTick(const QString& name) : m_worker(CallExecutor::Ordered(name)) {}

    // Starts attempt() unless one is under way; signedIn() follows on the owner's thread when it returned
    // true. The owner's thread.
    void Tick(QObject* owner, std::function<bool()> attempt, std::function<void()> signedIn) {
        if (m_underWay)
            return;
        m_underWay =
            m_worker->Run(owner, std::move(attempt), [this, signedIn = std::move(signedIn)](bool succeeded) {
                m_underWay = false;
                if (succeeded)
                    signedIn();
            });
    }
    bool UnderWay() const { return m_underWay; }

private:
    bool m_underWay = false;
    CallExecutor* m_worker; // never deleted: see CallExecutor
};
