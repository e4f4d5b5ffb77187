#include "FolderPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

namespace {

// What the system allows for one name and for a whole path, in bytes.
constexpr int kMaxNameBytes = 255;
constexpr int kMaxPathBytes = 4095;

bool HasParentSegment(const QString& text) {
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    return text.split(separators).contains(QStringLiteral(".."));
}

bool HasOverlongSegment(const QString& text) {
    for (const QString& segment : text.split(QLatin1Char('/'))) {
        if (segment.toUtf8().size() > kMaxNameBytes)
            return true;
    }
    return false;
}

// The path with every link on it resolved: its longest existing head canonical, the rest as written. Empty
// when that cannot be told: a link that leads nowhere, a ".." in the part that does not exist.
QString Resolved(const QString& path) {
    if (path.isEmpty())
        return QString();
    const QString absolute = QDir::isAbsolutePath(path) ? path : QDir::currentPath() + QLatin1Char('/') + path;
    QStringList head = absolute.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QStringList tail;
    QString canonical;
    for (;;) {
        const QFileInfo info(QLatin1Char('/') + head.join(QLatin1Char('/')));
        if (info.exists()) {
            canonical = info.canonicalFilePath();
            break;
        }
        if (info.isSymLink() || head.isEmpty())
            return QString();
        tail.prepend(head.takeLast());
    }
    if (canonical.isEmpty())
        return QString();
    for (const QString& segment : std::as_const(tail)) {
        if (segment == QLatin1String("."))
            continue;
        if (segment == QLatin1String(".."))
            return QString();
        if (!canonical.endsWith(QLatin1Char('/')))
            canonical += QLatin1Char('/');
        canonical += segment;
    }
    return canonical;
}

} // namespace

QString LocalPathUnderRoot(const QString& root, const QString& relative) {
    if (root.isEmpty() || relative.isEmpty())
        return QString();
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    if (relative.startsWith(QLatin1Char('/')) || relative.contains(QLatin1Char('\\')) ||
        relative.contains(QChar(u'\0')) || scheme.match(relative).hasMatch())
        return QString();
    // A name that only the server decodes into ".." leads out all the same.
    const QString decoded = QUrl::fromPercentEncoding(relative.toUtf8());
    if (HasParentSegment(relative) || HasParentSegment(decoded) || HasOverlongSegment(relative))
        return QString();

    const QString cleanRoot = QDir::cleanPath(root);
    const QString path = QDir::cleanPath(cleanRoot + QLatin1Char('/') + relative);
    const QString prefix = cleanRoot.endsWith(QLatin1Char('/')) ? cleanRoot : cleanRoot + QLatin1Char('/');
    if (!path.startsWith(prefix) || path.size() == prefix.size() || path.toUtf8().size() > kMaxPathBytes)
        return QString();
    return path;
}

bool IsFolderOrInside(const QString& path, const QString& folder) {
    const QString resolvedPath = Resolved(path);
    const QString resolvedFolder = Resolved(folder);
    if (resolvedPath.isEmpty() || resolvedFolder.isEmpty())
        return false;
    if (resolvedPath == resolvedFolder)
        return true;
    const QString prefix =
        resolvedFolder.endsWith(QLatin1Char('/')) ? resolvedFolder : resolvedFolder + QLatin1Char('/');
    return resolvedPath.startsWith(prefix);
}

bool IsBidiControl(char16_t c) {
    return c == 0x061c || c == 0x200e || c == 0x200f || (c >= 0x202a && c <= 0x202e) ||
           (c >= 0x2066 && c <= 0x2069);
}

QString FileNameOfServiceText(const QString& text) {
    QString name;
    name.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (IsBidiControl(u))
            continue;
        const bool unsafe = u == u'/' || u == u'\\' || u == u':' || u < 0x20 || u == 0x7f;
        name += unsafe ? QLatin1Char('_') : c;
    }
    return name;
}
