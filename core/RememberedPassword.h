#pragma once

#include <QObject>
#include <QString>

#include <optional>

class SecretStore;

// What the secret store holds for the remembered password, as far as this run knows, and the one way to read
// or change it there.
//
// Nothing here waits for the store. A read under way leaves the password unknown until Answered; a password
// kept meanwhile is what the store is to hold from then on, and a read that crosses it is taken as stale. The
// passwords kept go to the store one call at a time, in their order, and of those kept while a call was under
// way only the last one goes. A store installed (SecretStore::SetInstance) starts from nothing known, and the
// answers of the one before are dropped.
//
// GUI thread only, as the user configuration it serves.
class RememberedPassword : public QObject {
    Q_OBJECT
public:
    static RememberedPassword* Instance();

    // True with the password (empty: none) once it is known. Otherwise asks the store, unless a read is
    // under way already, and returns false: Answered tells when it is known. A store that answers at once has
    // answered before this returns.
    bool Known(QString& password);
    // Keeps the password in the store; an empty one forgets it there.
    void Keep(const QString& password);

signals:
    // A read asked for by Known has ended, found or not, or a password was kept before it ended.
    void Answered();

private:
    RememberedPassword();
    void FollowStore();
    void Next();
    void SetKnown(const QString& password);
    void Forget();

    SecretStore* m_store = nullptr;
    quint64 m_installs = 0;
    quint64 m_generation = 0;          // of the installed store; older answers are dropped
    bool m_known = false;
    QString m_value;
    bool m_readWanted = false;         // someone waits for the password
    bool m_busy = false;               // a call to the store under way
    std::optional<QString> m_toKeep;   // a password kept while a call was under way
};
