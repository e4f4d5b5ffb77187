#pragma once

#include <QObject>
#include <QString>

// Removes the registrations that the outside thumbnail extension left in the current user's Explorer
// file-extension keys, and the extension's library file, then ends the event loop.
class KivTbCleaner : public QObject {
    Q_OBJECT
public:
    explicit KivTbCleaner(QObject* parent = nullptr);

    void Clean();
    // Removes every entry below root whose path, or whose text value, contains text (letter case must match).
    void RemoveRegData(const QString& root, const QString& text);

    // The extension library to delete: the "extension_library" setting of the "[thumbcleaner]" group in
    // "config.ini" of the application folder, else the library's usual place.
    static QString ExtensionLibraryPath();

signals:
    void signal_close();

public slots:
    void slot_close();
};
