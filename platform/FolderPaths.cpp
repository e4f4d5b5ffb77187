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

// Characters that show as nothing or as a blank, beyond the format characters (category Cf): Unicode's
// default-ignorable ones of other categories (fillers, variation selectors, unassigned ones) and the blank
// braille pattern.
bool IsInvisibleFiller(char32_t c) {
    return c == 0x034f || c == 0x115f || c == 0x1160 || c == 0x17b4 || c == 0x17b5 ||
           (c >= 0x180b && c <= 0x180f) || (c >= 0x2060 && c <= 0x206f) || c == 0x2800 || c == 0x3164 ||
           (c >= 0xfe00 && c <= 0xfe0f) || c == 0xffa0 || (c >= 0xfff0 && c <= 0xfff8) ||
           (c >= 0x1bca0 && c <= 0x1bca3) || (c >= 0xe0000 && c <= 0xe0fff);
}

// Characters made to look like a slash, a backslash or a full stop, which would show a folder or an
// extension that is not there ("photo\u2024jpg.skp", with a one-dot leader, shows as "photo.jpg.skp").
bool LooksLikeSeparatorOrDot(char32_t c) {
    switch (c) {
    case 0x1735:  // Philippine single punctuation
    case 0x2044:  // fraction slash
    case 0x2215:  // division slash
    case 0x2216:  // set minus
    case 0x2571:  // box drawings light diagonal upper right to lower left
    case 0x2572:  // box drawings light diagonal upper left to lower right
    case 0x27cb:  // mathematical rising diagonal
    case 0x27cd:  // mathematical falling diagonal
    case 0x29f5:  // reverse solidus operator
    case 0x29f8:  // big solidus
    case 0x29f9:  // big reverse solidus
    case 0xfe68:  // small reverse solidus
    case 0xff0f:  // fullwidth solidus
    case 0xff3c:  // fullwidth reverse solidus
    case 0x0701:  // Syriac supralinear full stop
    case 0x0702:  // Syriac sublinear full stop
    case 0x2024:  // one dot leader
    case 0xa4f8:  // Lisu letter tone mya ti
    case 0xa60e:  // Vai full stop
    case 0xfe52:  // small full stop
    case 0xff0e:  // fullwidth full stop
    case 0x10a50: // Kharoshthi punctuation dot
        return true;
    default:
        return false;
    }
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
    bool afterSpace = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text.at(i).unicode();
        const bool pair =
            text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        if (pair)
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
        const QStringView unit = QStringView(text).mid(i, pair ? 2 : 1);
        if (pair)
            ++i;
        const QChar::Category category = QChar::category(c);
        if (category == QChar::Other_Format || IsInvisibleFiller(c))
            continue;
        if (category == QChar::Separator_Space || category == QChar::Separator_Line ||
            category == QChar::Separator_Paragraph) {
            // A run of blanks shows as one; a line or paragraph separator breaks the shown name.
            if (!afterSpace)
                name += category == QChar::Separator_Space ? unit : QStringView(u" ");
            afterSpace = true;
            continue;
        }
        afterSpace = false;
        const bool unsafe = c == u'/' || c == u'\\' || c == u':' || c < 0x20 || (c >= 0x7f && c <= 0x9f) ||
                            LooksLikeSeparatorOrDot(c);
        if (unsafe)
            name += QLatin1Char('_');
        else
            name += unit;
    }
    return name;
}
