/*
 * Counts the pages on each session's profile and deletes the profile once the session has ended
 * and the count is back to zero. Each Acquire needs one Release, and End may come before, between
 * or after them.
 */
#include "SessionProfiles.h"

#include <QWebEngineProfile>

QWebEngineProfile* SessionProfiles::Acquire(quint64 session) {
    if (session == 0)
        return QWebEngineProfile::defaultProfile();
    Entry& entry = m_entries[session];
    if (!entry.profile) {
        // Without a storage name the profile is off the record: its cache, cookies and storage live in memory
        // and go with it.
        entry.profile = new QWebEngineProfile;
        // True when End came first: the last Release then deletes this profile.
        entry.ended = m_endedBeforeUse.remove(session);
    }
    ++entry.pages;
    return entry.profile;
}

void SessionProfiles::Release(quint64 session) {
    auto it = m_entries.find(session);
    // Session 0 stops here, as Acquire makes no entry for it.
    if (it == m_entries.end())
        return;
    --it->pages;
    DeleteWhenUnused(session);
}

void SessionProfiles::End(quint64 session) {
    if (session == 0)
        return;
    auto it = m_entries.find(session);
    if (it == m_entries.end()) {
        m_endedBeforeUse.insert(session);
        return;
    }
    it->ended = true;
    DeleteWhenUnused(session);
}

void SessionProfiles::DeleteWhenUnused(quint64 session) {
    auto it = m_entries.find(session);
    if (it == m_entries.end() || !it->ended || it->pages > 0)
        return;
    // Taken out first, since erase destroys the entry that holds it.
    QWebEngineProfile* profile = it->profile;
    m_entries.erase(it);
    delete profile;
}
