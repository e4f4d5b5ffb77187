#include "KivTbCleaner.h"

#include "RegistryStore.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QSettings>
#include <QVariant>

namespace {

const char kRegistryRoot[] = "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts";
const char kTextToRemove[] = "MysticThumbs";
// Paths with this marker are only listed, never removed for it.
const char kListedOnlyMarker[] = "4992";
const char kDefaultExtensionLibrary[] = "/usr/lib/Quorvale/Drenmak.so";

} // namespace

KivTbCleaner::KivTbCleaner(QObject* parent) : QObject(parent) {
    // Queued, so that the event loop ends only after the call that emitted has returned.
    connect(this, &KivTbCleaner::signal_close, this, &KivTbCleaner::slot_close, Qt::QueuedConnection);
}

QString KivTbCleaner::ExtensionLibraryPath() {
    const QSettings config(QCoreApplication::applicationDirPath() + QStringLiteral("/config.ini"),
                           QSettings::IniFormat);
    const QString path = config.value(QStringLiteral("thumbcleaner/extension_library")).toString();
    return path.isEmpty() ? QString::fromLatin1(kDefaultExtensionLibrary) : path;
}

void KivTbCleaner::Clean() {
    RemoveRegData(QString::fromLatin1(kRegistryRoot), QString::fromLatin1(kTextToRemove));
    const QString library = ExtensionLibraryPath();
    if (QFile::exists(library))
        QFile::remove(library);
    emit signal_close();
}

void KivTbCleaner::RemoveRegData(const QString& root, const QString& text) {
    RegistryStore::Hive hive;
    QString rootKey;
    if (RegistryStore::SplitRootPath(root, &hive, &rootKey)) {
        RegistryStore store(hive);
        const QString prefix = rootKey + QChar(u'/');
        // The list is taken once, before anything is removed; a path that an earlier removal took along
        // is simply gone when its turn comes.
        const QStringList paths = store.allKeys(rootKey);
        bool changed = false;
        for (const QString& path : paths) {
            if (path.contains(text, Qt::CaseSensitive)) {
                store.remove(prefix + path);
                changed = true;
                qDebug().noquote() << QStringLiteral("RemoveRegData:") + path;
                continue;
            }
            if (path.contains(QLatin1String(kListedOnlyMarker), Qt::CaseInsensitive))
                qDebug().noquote() << QStringLiteral("RemoveRegData:") + path;
            // Numbers and raw bytes are never examined for the text.
            const QVariant value = store.value(prefix + path);
            if (value.typeId() == QMetaType::QString && value.toString().contains(text, Qt::CaseSensitive)) {
                store.remove(prefix + path);
                changed = true;
                qDebug().noquote() << QStringLiteral("RemoveRegData:") + path;
            }
        }
        if (changed)
            store.Sync();
    }
    qDebug().noquote() << QStringLiteral("RemoveRegData:all done!@@@") + root;
}

void KivTbCleaner::slot_close() {
    qDebug(QCoreApplication::isQuitLockEnabled() ? "yes to close" : "no to close");
    qDebug("to close");
    QCoreApplication::exit(0);
}
