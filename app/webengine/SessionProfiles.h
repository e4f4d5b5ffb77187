#pragma once

#include <QHash>
#include <QSet>
#include <QtGlobal>

class QWebEngineProfile;

// The engine's profile of each account session: the HTTP cache, the cookies, the pages' storage and the visited
// links of one session's pages, apart from every other session's. The engine keeps all of these per profile, and
// a page sees only its own profile's: a page of one account never shows what the cache kept of another's, nor
// sends the cookie a site gave another.
//
// A session's profile is made for its first view, off the record (nothing of it is written to disk), and
// deleted once the session has ended and the last view of it has gone: the engine wants every page of a profile
// deleted before the profile. The pages of no session (0) have the engine's default profile, which no page of
// an account has. GUI thread.
class SessionProfiles {
public:
    // The profile of the session, made when it has none; the caller makes a page on it and gives it back with
    // Release once that page is deleted.
    QWebEngineProfile* Acquire(quint64 session);
    void Release(quint64 session);
    // The session has ended: its profile goes with its last page, at once when it has none.
    void End(quint64 session);
    // The sessions whose profile still lives.
    int Living() const { return int(m_entries.size()); }

private:
    struct Entry {
        QWebEngineProfile* profile = nullptr;
        int pages = 0;
        bool ended = false;
    };
    void DeleteWhenUnused(quint64 session);

    QHash<quint64, Entry> m_entries;
    // Sessions that ended before they had a page: a page made for one afterwards keeps its profile no longer
    // than itself.
    QSet<quint64> m_endedBeforeUse;
};
