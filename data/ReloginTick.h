#pragma once

#include "AccountSession.h"
#include "CallExecutor.h"

#include <QObject>
#include <QString>

#include <functional>
#include <utility>

// The attempt a login driver's relogin timer makes: one at a time, on a worker of its own, so the GUI thread
// never waits for the service; a tick while one waits starts none. The outcome comes back on the driver's
// thread. The attempt is the signed-in account's: a relogin keeps its session and refreshes its token, and
// an attempt that starts, or answers, after that account signed out changes nothing of whoever is signed in
// by then.
class ReloginTick {
public:
    explicit ReloginTick(const QString& name) : m_worker(CallExecutor::Ordered(name)) {}

    // Starts attempt() unless one is under way; signedIn() follows on the owner's thread when it returned
    // true. The owner's thread.
    void Tick(QObject* owner, std::function<bool()> attempt, std::function<void()> signedIn) {
        if (m_underWay)
            return;
        const AccountSession::Id session = AccountSession::Current();
        m_underWay = m_worker->Run(
            owner,
            [session, attempt = std::move(attempt)] {
                const AccountSession::Scope scope(session);
                return !AccountSession::HasEnded(session.serial) && attempt();
            },
            [this, session, signedIn = std::move(signedIn)](bool succeeded) {
                m_underWay = false;
                if (succeeded && !AccountSession::HasEnded(session.serial))
                    signedIn();
            });
    }
    bool UnderWay() const { return m_underWay; }

private:
    bool m_underWay = false;
    CallExecutor* m_worker; // never deleted: see CallExecutor
};
