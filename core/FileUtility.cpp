/*
 * Helpers that mostly rewrite text: service addresses into relative paths, file paths into related
 * ones, GBK bytes into wide characters; a few also touch the disk or the autostart entry.
 * LocalPathOfUrl sends an address through UrlRelativePath, which picks a rule by host or folder
 * pattern, tidies the slashes and refuses "..", and hands the result with the root to
 * LocalPathUnderRoot. The autostart pair prints the entry's presence before acting. Failure mostly
 * shows as false, an empty text or the unchanged input.
 */
#include "FileUtility.h"

#include "EndpointConstants.h"
#include "LogWriter.h"
#include "MaxThumbnailReader.h"
#include "PathGlobals.h"
#include "StringConvert.h"

#include "AutoStart.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

#include <cstdio>
#include <iostream>

namespace {

// Exists, Write and Remove must all use this one name, or a written entry would not be found
// again.
const QString kAutoStartName = QStringLiteral("KIV");

// Flushes at once, so the line also appears promptly when stdout is a pipe and therefore buffered.
void PrintLine(const QString& text) {
    std::fputs((text + QLatin1Char('\n')).toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
}

// One entry stands for both registry views of the Windows client, so both presence lines tell of it.
bool PrintPresence() {
    const bool exists = AutoStart::Exists(kAutoStartName);
    PrintLine(exists ? QStringLiteral("64位中存在存在！") : QStringLiteral("64位中不存在！"));
    PrintLine(exists ? QStringLiteral("32位中存在存在！") : QStringLiteral("32位中不存在！"));
    return exists;
}

// "host/path" for an http or https address ("http://user@host:81/path" gives "host/path"); other texts as
// they are. A scheme or a port would make the first folder name look like a drive.
QString WithoutSchemeAndPort(const QString& url) {
    static const QRegularExpression address(
        QStringLiteral("^https?://(?:[^/?#@]*@)?(\\[[^\\]/?#]*\\]|[^/?#:]*)(?::[0-9]*)?"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = address.match(url);
    if (!m.hasMatch())
        return url;
    return m.captured(1) + url.mid(m.capturedEnd(0));
}

// Compares whole segments: "a/../b" is caught, while a name such as "a..b" passes.
bool HasParentSegment(const QString& path) {
    return path.split(QLatin1Char('/')).contains(QStringLiteral(".."));
}

} // namespace

void ToWCharArray(const char* text, wchar_t* dst, int size) {
    // A size of 0 must stop here: size - 1 would turn into a huge size_t below and the copy would
    // run past dst.
    if (!dst || size <= 0)
        return;
    // The local 8-bit text is GBK, whatever the system's own locale is.
    const std::wstring wide = text ? Utf8ToWide(LocalToUtf8(text)) : std::wstring();
    const size_t count = std::min(wide.size(), size_t(size - 1));
    wide.copy(dst, count);
    dst[count] = L'\0';
}

bool WriteAutoStartRunKey() {
    // Only informs; the entry is written whether or not one exists.
    PrintPresence();
    return AutoStart::Write(kAutoStartName, g_AppDirPath + QStringLiteral("KIV"), {QStringLiteral("/autoStart")});
}

bool DeleteAutoStartRunKey() {
    // An entry that is already absent counts as success, and Remove is not called.
    if (!PrintPresence())
        return true;
    const bool removed = AutoStart::Remove(kAutoStartName);
    PrintLine(removed ? QStringLiteral("删除成功") : QStringLiteral("删除失败"));
    return removed;
}

QString UrlRelativePath(QString url) {
    static const QRegularExpression dated(
        QStringLiteral("(/[0-9,a-z,A-Z]{3,13}/[0-9]{4}/[0-9]{2}/[0-9]{2}/.*..{3,4})"));
    static const QRegularExpression stamped(
        QStringLiteral("(/[0-9,a-z,A-Z]{3,13}/[0-9]{8}[A-Z]{2}/[0-9]{2}/[0-9]{2}/.*..{3,4})"));
    const QString masterHost = QString::fromStdString(URL_MASTER_IMG);
    const QString imageHost = QString::fromStdString(URL_IMAGES);
    const QString staticHost = QString::fromStdString(URL_STATIC);

    // An unconfigured (empty) host matches no address.
    QString result;
    // The order decides: the stamped pattern is tried before the static host, so a stamped address
    // there loses everything before its folder, not just the host.
    if (!masterHost.isEmpty() && url.contains(masterHost)) {
        const QRegularExpressionMatch m = dated.match(url);
        result = m.hasMatch() ? m.captured(1) : QString(url).remove(masterHost);
    } else if (!imageHost.isEmpty() && url.contains(imageHost)) {
        result = QString(url).remove(imageHost);
    } else {
        const QRegularExpressionMatch m = stamped.match(url);
        if (m.hasMatch())
            result = m.captured(1);
        else if (!staticHost.isEmpty() && url.contains(staticHost))
            result = QString(url).remove(staticHost);
        else
            result = WithoutSchemeAndPort(url);
    }
    // A leading "/" would make the path absolute instead of relative to the cache folder:
    // "//group//a.jpg" ends as "group/a.jpg".
    int lead = 0;
    while (lead < result.size() && result.at(lead) == QLatin1Char('/'))
        ++lead;
    result.remove(0, lead);
    result.replace(QStringLiteral("//"), QStringLiteral("/"));

    // The path is joined to the picture cache folder; a ".." segment would lead out of it.
    if (HasParentSegment(result)) {
        LogWriter::Instance()->Write(QStringLiteral("UrlRelativePath: refused ") + url, 2);
        return QString();
    }
    return result;
}

QString UrlFileName(QString url) {
    const QString name = QUrl(url).fileName();
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    return name;
}

QString LocalPathOfUrl(const QString& root, const QString& url) {
    return LocalPathUnderRoot(root, UrlRelativePath(url));
}

void PrefixIfRelative(std::string& text, std::string base) {
    // compare stops at the end of a shorter text, so "abc" is simply unequal and gets the base.
    if (!text.empty() && text.compare(0, 5, "http:") != 0)
        text = base + text;
}

void CompleteImageUrl(QString& url) {
    // Does not look for a host already in place; a second call on the same text would prepend
    // again.
    if (url.contains(QStringLiteral("/group")))
        url.prepend(QString::fromStdString(URL_IMAGES));
    else
        url.prepend(QString::fromStdString(URL_CLIENT_UPLOAD));
}

bool IsModelOrTextureFile(QString path) {
    if (path.isEmpty() || path.size() < 15)
        return false;
    static const QStringList suffixes{QStringLiteral(".skp"), QStringLiteral(".skm"), QStringLiteral(".jpg"),
                                      QStringLiteral(".png"), QStringLiteral(".hdr")};
    // Compares exactly four characters, dot included, so a longer suffix added to the list would
    // never match.
    return suffixes.contains(path.right(4).toLower());
}

QString FindMaxFile(QString path) {
    // The archive "D:/dl/chair.zip" unpacks into the folder "D:/dl/chair".
    const int nameStart = path.lastIndexOf(QLatin1Char('/')) + 1;
    // Searching from the name start ignores dots in folder names, and the first dot ends the name:
    // "D:/my.dl/chair.v2.zip" gives "D:/my.dl/chair".
    const int dot = path.indexOf(QLatin1Char('.'), nameStart);
    const QString folder = dot < 0 ? path : path.left(dot);
    if (!QFileInfo(folder).isDir())
        return path;
    QString found;
    QDirIterator it(folder, QDir::Files | QDir::NoSymLinks | QDir::Hidden, QDirIterator::Subdirectories);
    // The walk does not stop at a match, so the last one wins; QDirIterator does not sort, so
    // which one that is depends on the file system.
    while (it.hasNext()) {
        const QString file = it.next();
        if (file.endsWith(QStringLiteral(".max"), Qt::CaseInsensitive))
            found = it.fileInfo().absoluteFilePath();
    }
    return found.isEmpty() ? path : found;
}

QString StripDrivePrefix(QString text) {
    const int colon = text.indexOf(QLatin1Char(':'));
    // "C:/a" has its colon at index 1 and gives "/a"; in "folder/a:b" it is at 8, so the text
    // stays whole.
    if (colon >= 0 && colon <= 5)
        return text.mid(colon + 1);
    return text;
}

QString DriveLessRelativePath(const QString& path) {
    // Backslashes are turned first so that the loop below strips them too: "C:\a\b.max" becomes
    // "/a/b.max", then "a/b.max".
    QString relative = StripDrivePrefix(path).replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (relative.startsWith(QLatin1Char('/')))
        relative.remove(0, 1);
    return relative;
}

void WriteTextFile(QString path, QString text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::cerr << "Cannot open file for writing: " << file.errorString().toLocal8Bit().constData() << std::endl;
        return;
    }
    // The readers of these files expect the client's local code page (GBK), not the system's locale.
    file.write(ToLocal8Bit(text));
}

QString MakeMaxThumb(QString path) {
    QImage preview;
    if (!ReadMaxThumbnail(path.toStdWString().c_str(), preview))
        return QString();
    const QFileInfo info(path);
    // baseName ends at the first dot, so "chair.v2.max" is saved as "chair.png" beside it.
    const QString target = info.absolutePath() + QLatin1Char('/') + info.baseName() + QStringLiteral(".png");
    if (target == info.absoluteFilePath())
        return QString(); // never over the scene file itself
    return preview.save(target) ? target : QString();
}

bool IsSameSizeFile(const QString& first, const QString& second) {
    const QFileInfo a(first);
    const QFileInfo b(second);
    // Contents are not compared. A missing file or a folder on either side gives false, even when
    // both are missing.
    return a.isFile() && b.isFile() && a.size() == b.size();
}
