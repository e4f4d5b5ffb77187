/*
 * Holds the one current session under s_mutex and hands out copies of it, so work started earlier
 * is judged by comparing its serial with the current one. Begin and End swap the record inside the
 * lock and emit signal_ended after it, which SessionWait turns into a stop of its own wait. Scope
 * overrides the current session for one thread through t_scoped, which needs no lock.
 */
#include "AccountSession.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>

namespace {
QMutex s_mutex;
AccountSession::Id s_current;
// Not reset by End, so an ended serial never matches again: the same account signing in, out and
// in gets 1, then 2.
quint64 s_lastSerial = 0;
// The session the innermost Scope of this thread carries; null outside every scope.
thread_local const AccountSession::Id* t_scoped = nullptr;
} // namespace

AccountSession* AccountSession::Instance() {
    // Never deleted: waits on workers may still look at it while the statics go.
    static AccountSession* const session = [] {
        auto* made = new AccountSession;
        if (QCoreApplication* app = QCoreApplication::instance())
            made->moveToThread(app->thread());
        return made;
    }();
    return session;
}

AccountSession::Id AccountSession::Current() {
    QMutexLocker lock(&s_mutex);
    return s_current;
}

AccountSession::Id AccountSession::OfThisWork() {
    if (t_scoped)
        return *t_scoped;
    return Current();
}

AccountSession::Scope::Scope(const Id& session) : m_session(session), m_outer(t_scoped) {
    // Points at the scope's own copy, so the caller's Id may go away; nested scopes must end in
    // reverse order.
    t_scoped = &m_session;
}

AccountSession::Scope::~Scope() {
    t_scoped = m_outer;
}

int AccountSession::Listeners() {
    return Instance()->receivers(SIGNAL(signal_ended(quint64)));
}

bool AccountSession::IsCurrent(quint64 serial) {
    if (serial == 0)
        return true;
    QMutexLocker lock(&s_mutex);
    return s_current.serial == serial;
}

QString AccountSession::TokenOf(quint64 serial) {
    return Live(serial).token;
}

AccountSession::Id AccountSession::Live(quint64 serial) {
    if (serial == 0)
        return Id();
    QMutexLocker lock(&s_mutex);
    return s_current.serial == serial ? s_current : Id();
}

void AccountSession::Begin(int userId, const QString& token, const QString& apiToken) {
    if (token.isEmpty())
        return;
    quint64 ended = 0;
    {
        QMutexLocker lock(&s_mutex);
        // Same user: the serial stays, so waits under way carry on and no end is signalled.
        if (s_current.serial != 0 && s_current.userId == userId) {
            s_current.token = token;
            if (!apiToken.isEmpty())
                s_current.apiToken = apiToken;
            return;
        }
        ended = s_current.serial;
        s_current = Id{++s_lastSerial, userId, token, apiToken};
    }
    // Another account signed in over one never signed out: that one's session ends first.
    if (ended != 0)
        emit Instance()->signal_ended(ended);
}

void AccountSession::DropToken(quint64 serial) {
    QMutexLocker lock(&s_mutex);
    if (serial != 0 && s_current.serial == serial)
        s_current.token.clear();
}

void AccountSession::End() {
    quint64 ended = 0;
    {
        QMutexLocker lock(&s_mutex);
        ended = s_current.serial;
        s_current = Id();
    }
    // Emitted with the lock released: a directly connected slot that calls Current() or Live()
    // would otherwise deadlock on the non-recursive s_mutex.
    if (ended != 0)
        emit Instance()->signal_ended(ended);
}

SessionWait::SessionWait(QObject* context, std::function<void()> stop)
    : m_session(AccountSession::OfThisWork()) {
    if (m_session.IsNone())
        return;
    const quint64 serial = m_session.serial;
    m_connection = QObject::connect(AccountSession::Instance(), &AccountSession::signal_ended, context,
                                    [serial, stop = std::move(stop)](quint64 ended) {
                                        // Every wait hears every end; the serial check keeps the
                                        // end of session 4 from stopping a wait of session 5.
                                        if (ended == serial)
                                            stop();
                                    });
}

bool SessionWait::TokenToSend(QString* token) const {
    token->clear();
    if (m_session.IsNone())
        return true;
    // One read gives both token and liveness, so an end cannot fall between them. After DropToken
    // the result is true with an empty token.
    const AccountSession::Id live = AccountSession::Live(m_session.serial);
    *token = live.token;
    return !live.IsNone();
}

SessionWait::~SessionWait() {
    QObject::disconnect(m_connection);
}
