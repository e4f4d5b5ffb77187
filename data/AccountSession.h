#pragma once

#include <QMetaObject>
#include <QObject>
#include <QString>

#include <functional>

// The account's session: one sign-in of an account, from the sign-in to its sign-out, with the account's
// user id and design token. Every call, queue, upload and poll of an account takes the session current when
// it starts (Current()) and ends, or is dropped, once that session has ended (IsCurrent()), so nothing one
// account started is sent with another's token or lands in another's records.
//
// Work the user starts on the GUI thread (a click, a dialog's accept) and a worker carries on takes the
// session at that action and runs in a Scope of it (CallExecutor and UploadWorker do so), not when the worker
// gets to it: by then the account may have signed out, and another, or the same one again, signed in. On the
// worker OfThisWork() is then the session of the action, its waits belong to it (SessionWait), and what it
// records or tips is that account's or nothing.
//
// The design driver begins a session when a sign-in gives it a token (Begin; a relogin of the same account
// keeps its session and takes the new token), and the sign-out ends it (End): signal_ended(serial) goes out
// at once on the signing-out thread, and, queued, to every wait of the session on another thread. Any thread.
class AccountSession : public QObject {
    Q_OBJECT
public:
    // What a call takes when it starts. serial 0: no session (nobody signed in, or before any sign-in);
    // work started then belongs to no account and is judged by none.
    struct Id {
        quint64 serial = 0;
        int userId = 0;
        QString token;
        // The login service's API token of the account, which the API calls of the account put in their
        // form; the design token goes in the header.
        QString apiToken;
        bool IsNone() const { return serial == 0; }
    };

    // The object whose signal tells the end; made on first use and moved to the application's thread.
    static AccountSession* Instance();
    static Id Current();
    // The session of the work this thread does: the one a Scope carries here, else Current().
    static Id OfThisWork();
    // Whether work of the session may still go on: true for a session not ended, and for no session.
    static bool IsCurrent(quint64 serial);
    static bool IsCurrent(const Id& session) { return IsCurrent(session.serial); }
    // Whether the session ended: false for no session.
    static bool HasEnded(quint64 serial) { return serial != 0 && !IsCurrent(serial); }

    // The design token a request of the session sends: the session's token while it lasts (a relogin's
    // new one once it came), nothing once it has ended, and nothing for no session, so that work of one
    // account never goes out with another's token and work of nobody's with nobody's.
    static QString TokenOf(quint64 serial);
    static QString TokenOf(const Id& session) { return TokenOf(session.serial); }
    // TokenOf(OfThisWork()): the one place a request takes its token from.
    static QString TokenOfThisWork() { return TokenOf(OfThisWork()); }
    // The session as it stands while it lasts (its user, and its tokens with a relogin's new ones), read at
    // once; an empty Id once it has ended, and for no session. What a request of the session names the
    // account by (its user id and API token in a form) comes from one such read.
    static Id Live(quint64 serial);
    static Id LiveOfThisWork() { return Live(OfThisWork().serial); }

    // apiToken: the login service's token of the account (Id::apiToken); a relogin keeps the one it had
    // when it brings none.
    static void Begin(int userId, const QString& token, const QString& apiToken = QString());
    // The session goes on without its design token (the service refused a relogin): its requests go without
    // one until a relogin brings a new one. Nothing for a session that is not current.
    static void DropToken(quint64 serial);
    static void End();

    // While it lives, OfThisWork() on this thread is the session given, whatever is current meanwhile; a
    // scope within another gives the outer one back as it ends. Made and ended on one thread.
    class Scope {
    public:
        explicit Scope(const Id& session);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Id m_session;
        const Id* m_outer;
    };
    // The waits and queues that hear the end now (each wait listens only while it waits).
    static int Listeners();

signals:
    void signal_ended(quint64 serial);

private:
    AccountSession() = default;
};

// A local wait (a service call's, an upload's) that belongs to the session of the work when it is made
// (OfThisWork): once that session ends, stop() runs on the thread of context (the wait's own), queued when
// the end comes from another thread, and the wait comes back as one the service never answered. Made before
// the request goes out, on the wait's thread: a session that has ended by then (Ended()) sends nothing, and
// one that ends before the wait begins is seen by Ended() as the wait is about to begin. A wait of no
// session is never stopped.
class SessionWait {
public:
    SessionWait(QObject* context, std::function<void()> stop);
    ~SessionWait();
    SessionWait(const SessionWait&) = delete;
    SessionWait& operator=(const SessionWait&) = delete;

    const AccountSession::Id& Session() const { return m_session; }
    // Whether the session has ended: the wait must not begin, or what it brought is not to be used.
    bool Ended() const { return AccountSession::HasEnded(m_session.serial); }
    // The design token the wait's request sends, read once from the wait's session (AccountSession::Live):
    // false, and nothing is to be sent, once that session has ended. A wait of no session sends none.
    bool TokenToSend(QString* token) const;

private:
    AccountSession::Id m_session;
    QMetaObject::Connection m_connection;
};
