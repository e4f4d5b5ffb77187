#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

// A small stand-in for the Windows registry: one store per hive, kept as a JSON file under the user's
// configuration folder ($XDG_CONFIG_HOME, else $HOME/.config) in "KIV/registry/<hive name>.json".
//
// Paths are relative to the hive, with "/" (or "\") between key names; the last segment of a value path is
// the value's name. Key and value names are matched without regard to letter case, as the registry does,
// and keep the case they were created with.
//
// Value types survive a round trip: a text (QString), a number (qint64), raw bytes (QByteArray) and a list
// of texts (QStringList).
//
// File layout: every key is an object with the optional members "keys" (name -> key) and "values"
// (name -> value). A value is a JSON string, a JSON integer, {"binary": "<hex>"} or an array of strings.
class RegistryStore {
public:
    enum Hive { CurrentUser, LocalMachine };

    // Opens the hive's store at its default place; a missing file is an empty store.
    explicit RegistryStore(Hive hive);
    // Opens the store kept in the given file.
    RegistryStore(Hive hive, const QString& filePath);
    ~RegistryStore();
    RegistryStore(const RegistryStore&) = delete;
    RegistryStore& operator=(const RegistryStore&) = delete;

    static QString HiveName(Hive hive); // "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE"
    static QString DefaultFilePath(Hive hive);
    // Splits "HKEY_CURRENT_USER\Software\..." (or the short "HKCU\...") into its hive and the rest,
    // "Software/...". False for an unknown hive.
    static bool SplitRootPath(const QString& fullPath, Hive* hive, QString* rest);

    Hive hive() const { return m_hive; }
    QString filePath() const { return m_filePath; }
    // False when the file exists but cannot be read or parsed; the store is then empty and Sync refuses
    // to overwrite the file.
    bool isValid() const { return m_valid; }

    bool keyExists(const QString& keyPath) const;
    QStringList childKeys(const QString& keyPath) const;   // names of the direct sub-keys
    QStringList valueNames(const QString& keyPath) const;  // names of the key's own values
    // Every value below the key, as paths relative to it ("sub/key/value"), depth first in stored order.
    QStringList allKeys(const QString& keyPath) const;

    bool contains(const QString& valuePath) const;
    QVariant value(const QString& valuePath) const; // invalid when missing

    // Creates the keys on the way as needed. Accepts QString, integer types, QByteArray and QStringList.
    bool setValue(const QString& valuePath, const QVariant& value);
    bool createKey(const QString& keyPath);
    // Removes the value of that name and the sub-key of that name with everything below it.
    // An empty path empties the whole hive.
    void remove(const QString& path);

    // Writes the store back (atomically). Creates the folder when needed.
    bool Sync();

    struct Key;

private:
    void load();

    Hive m_hive;
    QString m_filePath;
    std::unique_ptr<Key> m_root;
    bool m_valid = true;
};
