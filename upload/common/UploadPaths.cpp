/*
 * Compares paths by where they really lead, so that links and not yet created folders do not hide
 * that one lies inside the other.
 */
#include "UploadPaths.h"
#include "FileUtility.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace UploadPaths {

QString Resolved(const QString& path) {
    if (path.isEmpty())
        return QString();
    QString existing = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QStringList missing;
    // Climbs to the nearest existing ancestor and collects the missing names in order: if only /a
    // exists, /a/b/c leaves b and c to append to the resolved /a. A root is its own parent, which
    // ends the climb.
    while (!QFileInfo::exists(existing)) {
        const QString parent = QFileInfo(existing).path();
        if (parent == existing)
            break;
        missing.prepend(QFileInfo(existing).fileName());
        existing = parent;
    }
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    const QString base = canonical.isEmpty() ? existing : canonical;
    return missing.isEmpty() ? base
                             : QDir::cleanPath(base + QLatin1Char('/') + missing.join(QLatin1Char('/')));
}

bool IsSameOrInside(const QString& path, const QString& folder) {
    const QString resolvedPath = Resolved(path);
    const QString resolvedFolder = Resolved(folder);
    // An empty path is inside no folder, not even another empty one.
    if (resolvedPath.isEmpty() || resolvedFolder.isEmpty())
        return false;
    if (resolvedPath == resolvedFolder)
        return true;
    return !LocalPathUnderRoot(resolvedFolder, QDir(resolvedFolder).relativeFilePath(resolvedPath)).isEmpty();
}

} // namespace UploadPaths
