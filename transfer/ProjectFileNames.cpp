/*
 * Builds local names from service titles, file addresses and model paths by text work, and falls
 * back to the id, an empty text or the unchanged path when the input does not fit.
 */
#include "ProjectFileNames.h"
#include "FolderPaths.h"

#include <QRegularExpression>

namespace ProjectFileNames {

QString SafeSegment(const QString& title, int id) {
    const QString segment = FileNameOfServiceText(title);
    // Joined to a folder, "." would name that folder and ".." its parent, so neither may stand as
    // a file name.
    if (segment.isEmpty() || segment == QLatin1String(".") || segment == QLatin1String(".."))
        return QString::number(id);
    return segment;
}

QString SafeSuffix(const QString& address) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9]{1,8}$"));
    const qsizetype dot = address.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return QString();
    const QString suffix = address.mid(dot + 1);
    // The whole rest after the last dot must match: "a/b.skp" gives "skp", but "a/b.skp?v=1"
    // leaves "skp?v=1" and gives the empty text.
    return plain.match(suffix).hasMatch() ? suffix : QString();
}

QString ThumbnailPathOf(const QString& modelPath, Qt::CaseSensitivity cs) {
    static const QString skp = QStringLiteral(".skp");
    if (!modelPath.endsWith(skp, cs))
        return modelPath;
    return modelPath.left(modelPath.size() - skp.size()) + QStringLiteral(".jpeg");
}

} // namespace ProjectFileNames
