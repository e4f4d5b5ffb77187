/*
 * Keeps the remembered password in memory and in step with the secret store without waiting for
 * it. Known and Keep first call FollowStore, then record what they want in m_readWanted or
 * m_toKeep, and Next turns that into one store call at a time. Each answer clears m_busy and calls
 * Next again, which sends whatever was asked for meanwhile.
 */
#include "RememberedPassword.h"
#include "SecretStore.h"
#include "ZB_Stting.h"

#include <QCoreApplication>

namespace {
QString Key() { return QString::fromLatin1(ZB_Stting::PasswordKey()); }
} // namespace

RememberedPassword::RememberedPassword() {
    // The store's answers come on the thread this object lives on, which is the GUI thread's.
    if (QCoreApplication* app = QCoreApplication::instance(); app && thread() != app->thread())
        moveToThread(app->thread());
}

RememberedPassword* RememberedPassword::Instance() {
    static RememberedPassword* instance = new RememberedPassword; // lives as long as the process
    return instance;
}

void RememberedPassword::FollowStore() {
    SecretStore* store = SecretStore::Instance();
    const quint64 installs = SecretStore::Installs();
    if (store == m_store && installs == m_installs)
        return;
    m_store = store;
    m_installs = installs;
    // Answers still due from the former store carry the old generation, so they cannot clear the
    // m_busy of a call made to the new one.
    ++m_generation;
    m_known = false;
    m_value.clear();
    m_readWanted = false;
    m_busy = false;
    m_toKeep.reset();
}

bool RememberedPassword::Known(QString& password) {
    FollowStore();
    if (!m_known && !m_readWanted) {
        m_readWanted = true;
        Next();
    }
    if (!m_known)
        return false;
    password = m_value;
    return true;
}

void RememberedPassword::Keep(const QString& password) {
    FollowStore();
    if (m_known && m_value == password && !m_toKeep)
        return; // the store holds it already, or is about to
    // Queued before SetKnown: a slot on Answered may call Keep again, and its later password has
    // to replace this one.
    m_toKeep = password;
    SetKnown(password);
    Next();
}

void RememberedPassword::SetKnown(const QString& password) {
    m_known = true;
    m_value = password;
    if (m_readWanted) {
        m_readWanted = false;
        emit Answered();
    }
}

void RememberedPassword::Forget() {
    m_known = false;
    m_value.clear();
}

// A waiting password goes before a read, since keeping it already made the value known.
void RememberedPassword::Next() {
    if (m_busy)
        return;
    const quint64 generation = m_generation;
    if (m_toKeep) {
        const QString password = *m_toKeep;
        m_toKeep.reset();
        // Set before the call, because a store that answers at once runs done inside Write or
        // Remove.
        m_busy = true;
        auto done = [this, generation, password](bool ok) {
            if (generation != m_generation)
                return;
            m_busy = false;
            // A store that did not take it leaves the password not remembered, unless a later one is on its way.
            if (!ok && !m_toKeep && m_known && m_value == password)
                Forget();
            Next();
        };
        if (password.isEmpty())
            m_store->Remove(Key(), this, done);
        else
            m_store->Write(Key(), password, this, done);
        return;
    }
    if (m_readWanted && !m_known) {
        m_busy = true;
        m_store->Read(Key(), this, [this, generation](bool found, const QString& value) {
            if (generation != m_generation)
                return;
            m_busy = false;
            if (!m_known)
                SetKnown(found ? value : QString());
            Next();
        });
    }
}
