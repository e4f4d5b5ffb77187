#include "UnpackFolder.h"

#include "EndpointConstants.h"
#include "FileHelpers.h"
#include "FileUtility.h"
#include "Format7zHandler.h"
#include "LogWriter.h"
#include "PathGlobals.h"
#include "UnpackLimits.h"
#include "UserSetting_DataDriver.h"
#include "ZipLayer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <atomic>
#include <limits>

namespace {

// The listing of an archive is text of a few lines an entry; a bigger one is refused rather than read.
constexpr qsizetype kMaxListingBytes = 32 * 1024 * 1024;
std::atomic<int> g_timeLimitMs{Format7zHandler::kDefaultTimeLimitMs};

QString DownloadFolder() {
    return UserSetting_DataDriver::Instance()->GetModelDownloadDir();
}

// Whether path is the root or lies below it, by the one rule of paths under a folder.
bool Below(const QString& root, const QString& path) {
    if (root.isEmpty() || path.isEmpty())
        return false;
    const QString clean = QDir::cleanPath(path);
    return LocalPathUnderRoot(root, QDir(root).relativeFilePath(clean)) == clean;
}

// The path with every link on its way resolved; the last segment itself is not resolved.
QString ResolvedParent(const QString& path) {
    const QFileInfo info(path);
    const QString parent = QFileInfo(info.absolutePath()).canonicalFilePath();
    return parent.isEmpty() ? QString() : parent + QLatin1Char('/') + info.fileName();
}

bool Warn(const QString& text) {
    LogWriter::Instance()->Write(text, 2);
    return false;
}

// One entry of a "-slt" listing: its path, attributes and unpacked size.
struct ListedEntry {
    QString path;
    QString attributes;
    qint64 size = 0;
};

constexpr qint64 kMostBytes = std::numeric_limits<qint64>::max();

// A listed size; one that does not read as a number counts as the most there could be.
qint64 SizeValue(const QString& text) {
    bool ok = false;
    const qint64 size = text.toLongLong(&ok);
    return ok && size >= 0 ? size : kMostBytes;
}

qint64 AddSizes(qint64 total, qint64 size) {
    return size > kMostBytes - total ? kMostBytes : total + size;
}

bool EntryIsSafe(const ListedEntry& entry) {
    QString path = entry.path;
    if (path.isEmpty())
        return false;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.startsWith(QLatin1Char('/')) || (path.size() > 1 && path.at(1) == QLatin1Char(':')))
        return false;
    const QStringList segments = path.split(QLatin1Char('/'));
    if (segments.contains(QStringLiteral("..")))
        return false;
    // The Unix mode after the Windows letters ("A -rw-r--r--", "D drwxr-xr-x"): only files and folders.
    const QStringList parts = entry.attributes.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() > 1) {
        const QChar kind = parts.at(1).at(0);
        if (kind != QLatin1Char('-') && kind != QLatin1Char('d'))
            return false;
    }
    return true;
}

// Lists the archive and checks every entry; false when the listing fails or an entry is unsafe.
bool ListingIsSafe(const QString& archiver, const QString& archive, const QString& password) {
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(archiver, {QStringLiteral("l"), QStringLiteral("-slt"), archive});
    if (!process.waitForStarted())
        return Warn(QStringLiteral("UnpackFolder: the archiver did not start"));
    // Headers may be encrypted too; the archiver then reads the password from its input.
    if (!password.isEmpty())
        process.write(password.toUtf8() + '\n');
    process.closeWriteChannel();
    QByteArray listing;
    QDeadlineTimer deadline(g_timeLimitMs.load());
    while (process.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        process.waitForReadyRead(200);
        listing += process.readAllStandardOutput();
        process.readAllStandardError();
        if (listing.size() > kMaxListingBytes)
            break;
    }
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(5000);
        return Warn(QStringLiteral("UnpackFolder: the listing of %1 was cut off").arg(archive));
    }
    listing += process.readAllStandardOutput();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return Warn(QStringLiteral("UnpackFolder: %1 could not be listed").arg(archive));

    // The entries follow the line of dashes; before it the archive describes itself.
    bool inEntries = false;
    QList<ListedEntry> entries;
    for (const QByteArray& rawLine : listing.split('\n')) {
        const QString line = QString::fromUtf8(rawLine).trimmed();
        if (!inEntries) {
            inEntries = line.startsWith(QLatin1String("----------"));
            continue;
        }
        if (line.startsWith(QLatin1String("Path = ")))
            entries.append({line.mid(7), QString()});
        else if (line.startsWith(QLatin1String("Attributes = ")) && !entries.isEmpty())
            entries.last().attributes = line.mid(13);
        else if (line.startsWith(QLatin1String("Size = ")) && !entries.isEmpty())
            entries.last().size = SizeValue(line.mid(7));
    }
    if (!inEntries)
        return Warn(QStringLiteral("UnpackFolder: %1 has no readable listing").arg(archive));
    qint64 unpackedBytes = 0;
    for (const ListedEntry& entry : entries) {
        if (!EntryIsSafe(entry))
            return Warn(QStringLiteral("UnpackFolder: %1 holds an entry outside its folder").arg(archive));
        unpackedBytes = AddSizes(unpackedBytes, entry.size);
    }
    // The archiver writes each file to the size its header gives, so the listing bounds what is written.
    if (!UnpackLimits::Allowed(QFileInfo(archive).size(), unpackedBytes))
        return Warn(QStringLiteral("UnpackFolder: %1 would unpack to %2 bytes").arg(archive).arg(unpackedBytes));
    return true;
}

// Every path below the folder is a plain file or folder that stays inside it, and all of them together are
// within the limits for an archive of archiveBytes.
bool TreeIsSafe(const QString& folder, qint64 archiveBytes) {
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (root.isEmpty())
        return false;
    qint64 unpackedBytes = 0;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        if (info.isSymLink() || !(info.isFile() || info.isDir()))
            return false;
        if (!Below(root, info.canonicalFilePath()) || info.canonicalFilePath() == root)
            return false;
        if (info.isFile())
            unpackedBytes = AddSizes(unpackedBytes, info.size());
    }
    return UnpackLimits::Allowed(archiveBytes, unpackedBytes);
}

} // namespace

namespace UnpackFolder {

QString Of(const QString& archive) {
    const QFileInfo info(archive);
    const QString name = info.fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString base = dot > 0 ? name.left(dot) : QString();
    if (base.isEmpty() || base == QLatin1String(".") || base == QLatin1String(".."))
        return QString();
    return info.absolutePath() + QLatin1Char('/') + base;
}

bool InsideDownloadFolder(const QString& path) {
    const QString root = QDir::cleanPath(DownloadFolder());
    if (root.isEmpty() || path.isEmpty() || QDir::cleanPath(path) == root || !Below(root, path))
        return false;
    const QFileInfo info(path);
    if (info.isSymLink())
        return false;
    const QString realRoot = QFileInfo(root).canonicalFilePath();
    const QString realPath = ResolvedParent(path);
    return !realRoot.isEmpty() && !realPath.isEmpty() && realPath != realRoot && Below(realRoot, realPath);
}

bool RemoveFile(const QString& path) {
    if (!InsideDownloadFolder(path) || !QFileInfo(path).isFile())
        return false;
    return QFile::remove(path);
}

bool RemoveFolder(const QString& folder) {
    if (!InsideDownloadFolder(folder) || !QFileInfo(folder).isDir())
        return false;
    return DeleteDirectory(folder);
}

bool ExtractZip(const QString& archive, const QString& folder) {
    if (!InsideDownloadFolder(folder))
        return Warn(QStringLiteral("UnpackFolder: %1 lies outside the download folder").arg(folder));
    return ZipLayer::Extract(archive, folder) != 0;
}

bool Extract7z(const QString& archive, const QString& folder, const QString& password) {
    if (!InsideDownloadFolder(folder))
        return Warn(QStringLiteral("UnpackFolder: %1 lies outside the download folder").arg(folder));
    Format7zHandler handler(g_AppDirPath + QString::fromStdString(DIR_EXT_TOOLS + FILE_7ZR_EXE), password);
    handler.SetTimeLimit(g_timeLimitMs.load());
    if (!ListingIsSafe(handler.ExePath(), archive, password))
        return false;

    // A new empty folder beside the target, so that the finished tree moves into place in one step.
    QTemporaryDir scratch(QFileInfo(folder).absolutePath() + QStringLiteral("/.unpack-XXXXXX"));
    if (!scratch.isValid())
        return Warn(QStringLiteral("UnpackFolder: no room to unpack %1").arg(archive));
    if (!handler.Call7zWithArgs(false, archive, scratch.path()))
        return Warn(QStringLiteral("UnpackFolder: the archiver failed on %1").arg(archive));
    if (!TreeIsSafe(scratch.path(), QFileInfo(archive).size()))
        return Warn(QStringLiteral("UnpackFolder: %1 unpacked outside its folder").arg(archive));
    if (QFileInfo::exists(folder) && !RemoveFolder(folder))
        return Warn(QStringLiteral("UnpackFolder: %1 could not be replaced").arg(folder));
    if (!QDir().rename(scratch.path(), folder))
        return Warn(QStringLiteral("UnpackFolder: %1 could not be moved into place").arg(folder));
    scratch.setAutoRemove(false);
    return true;
}

void SetArchiverTimeLimitMs(int ms) {
    g_timeLimitMs = qMax(1, ms);
}

} // namespace UnpackFolder
