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

// The pictographs of Unicode's emoji data (Extended_Pictographic): what an emoji sequence joins.
bool IsPictographic(char32_t c) {
    static const char32_t kRanges[][2] = {
        {0x00a9, 0x00a9},   {0x00ae, 0x00ae},   {0x203c, 0x203c},   {0x2049, 0x2049},   {0x2122, 0x2122},
        {0x2139, 0x2139},   {0x2194, 0x2199},   {0x21a9, 0x21aa},   {0x231a, 0x231b},   {0x2328, 0x2328},
        {0x2388, 0x2388},   {0x23cf, 0x23cf},   {0x23e9, 0x23f3},   {0x23f8, 0x23fa},   {0x24c2, 0x24c2},
        {0x25aa, 0x25ab},   {0x25b6, 0x25b6},   {0x25c0, 0x25c0},   {0x25fb, 0x25fe},   {0x2600, 0x2605},
        {0x2607, 0x2612},   {0x2614, 0x2685},   {0x2690, 0x2705},   {0x2708, 0x2712},   {0x2714, 0x2714},
        {0x2716, 0x2716},   {0x271d, 0x271d},   {0x2721, 0x2721},   {0x2728, 0x2728},   {0x2733, 0x2734},
        {0x2744, 0x2744},   {0x2747, 0x2747},   {0x274c, 0x274c},   {0x274e, 0x274e},   {0x2753, 0x2755},
        {0x2757, 0x2757},   {0x2763, 0x2767},   {0x2795, 0x2797},   {0x27a1, 0x27a1},   {0x27b0, 0x27b0},
        {0x27bf, 0x27bf},   {0x2934, 0x2935},   {0x2b05, 0x2b07},   {0x2b1b, 0x2b1c},   {0x2b50, 0x2b50},
        {0x2b55, 0x2b55},   {0x3030, 0x3030},   {0x303d, 0x303d},   {0x3297, 0x3297},   {0x3299, 0x3299},
        {0x1f000, 0x1f0ff}, {0x1f10d, 0x1f10f}, {0x1f12f, 0x1f12f}, {0x1f16c, 0x1f171}, {0x1f17e, 0x1f17f},
        {0x1f18e, 0x1f18e}, {0x1f191, 0x1f19a}, {0x1f1ad, 0x1f1e5}, {0x1f201, 0x1f20f}, {0x1f21a, 0x1f21a},
        {0x1f22f, 0x1f22f}, {0x1f232, 0x1f23a}, {0x1f23c, 0x1f23f}, {0x1f249, 0x1f3fa}, {0x1f400, 0x1f53d},
        {0x1f546, 0x1f64f}, {0x1f680, 0x1f6ff}, {0x1f774, 0x1f77f}, {0x1f7d5, 0x1f7ff}, {0x1f80c, 0x1f80f},
        {0x1f848, 0x1f84f}, {0x1f85a, 0x1f85f}, {0x1f888, 0x1f88f}, {0x1f8ae, 0x1f8ff}, {0x1f90c, 0x1f93a},
        {0x1f93c, 0x1f945}, {0x1f947, 0x1faff}, {0x1fc00, 0x1fffd},
    };
    for (const auto& range : kRanges)
        if (c >= range[0] && c <= range[1])
            return true;
    return false;
}

bool IsSkinToneModifier(char32_t c) {
    return c >= 0x1f3fb && c <= 0x1f3ff;
}

bool IsKeycapBase(char32_t c) {
    return (c >= u'0' && c <= u'9') || c == u'#' || c == u'*';
}

// The code point at i and how many UTF-16 units it takes; 0 past the end.
char32_t CodePointAt(const QString& text, qsizetype i, int* units) {
    *units = 0;
    if (i >= text.size())
        return 0;
    *units = 1;
    if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
        *units = 2;
        return QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
    }
    return text.at(i).unicode();
}

// The length of the emoji set's subdivision flag at i (England, Scotland, Wales: the black flag, five tag
// letters and the cancel tag), else 0. Tag characters anywhere else hide text, and go.
qsizetype TagFlagAt(const QString& text, qsizetype i) {
    static const QString kFlags[] = {
        QString::fromUcs4(U"\U0001F3F4\U000E0067\U000E0062\U000E0065\U000E006E\U000E0067\U000E007F"),
        QString::fromUcs4(U"\U0001F3F4\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007F"),
        QString::fromUcs4(U"\U0001F3F4\U000E0067\U000E0062\U000E0077\U000E006C\U000E0073\U000E007F"),
    };
    for (const QString& flag : kFlags)
        if (QStringView(text).mid(i).startsWith(flag))
            return flag.size();
    return 0;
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
    // The joiner and the presentation selector stay only inside an emoji, so that a family, a keycap or a red
    // heart shows as the one picture it is instead of falling apart: the last code point kept, and whether
    // it ends an emoji (a pictograph, with its skin tone, selector or joined pictographs).
    char32_t last = 0;
    bool inEmoji = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (const qsizetype flag = TagFlagAt(text, i)) {
            name += QStringView(text).mid(i, flag);
            i += flag - 1;
            last = 0x1f3f4;
            inEmoji = true;
            afterSpace = false;
            continue;
        }
        int units = 0;
        const char32_t c = CodePointAt(text, i, &units);
        const QStringView unit = QStringView(text).mid(i, units);
        i += units - 1;
        int nextUnits = 0;
        const char32_t next = CodePointAt(text, i + 1, &nextUnits);
        const bool joins = (c == 0x200d && inEmoji && IsPictographic(next)) ||
                           (c == 0xfe0f && (IsPictographic(last) || (IsKeycapBase(last) && next == 0x20e3)));
        if (joins) {
            name += unit;
            last = c;
            continue;
        }
        const QChar::Category category = QChar::category(c);
        if (category == QChar::Other_Format || IsInvisibleFiller(c))
            continue;
        inEmoji = IsPictographic(c) || (inEmoji && IsSkinToneModifier(c));
        last = c;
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
