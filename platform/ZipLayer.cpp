#include "ZipLayer.h"
#include "UnpackLimits.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <zip.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <atomic>
#include <limits>
#include <memory>

namespace {

std::atomic<bool> g_available{true};

struct ArchiveCloser {
    void operator()(zip_t* za) const { zip_discard(za); }
};
using ArchivePtr = std::unique_ptr<zip_t, ArchiveCloser>;

struct EntryCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};
using EntryPtr = std::unique_ptr<zip_file_t, EntryCloser>;

QByteArray LocalName(const QString& path) { return QFile::encodeName(path); }

zip_t* OpenArchive(const QString& path, int flags) {
    int error = 0;
    zip_t* za = zip_open(LocalName(path).constData(), flags, &error);
    if (!za) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, error);
        qWarning().noquote() << "zip: cannot open" << path << ":" << zip_error_strerror(&ze);
        zip_error_fini(&ze);
    }
    return za;
}

bool AddFile(zip_t* za, const QString& path, const QString& entryName, zip_flags_t nameFlags) {
    zip_source_t* src = zip_source_file_create(LocalName(path).constData(), 0, -1, nullptr);
    if (!src)
        return false;
    if (zip_file_add(za, entryName.toUtf8().constData(), src, nameFlags | ZIP_FL_OVERWRITE) < 0) {
        zip_source_free(src);
        return false;
    }
    return true;
}

// The entry's path below the unpack folder ("\" read as "/", "." segments dropped, a trailing "/" kept for a
// folder entry), or an empty text with the reason in `why` when the name may not be unpacked.
QString SafeRelativePath(const QString& entryName, QString* why) {
    QString name = entryName;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (name.isEmpty() || name.contains(QChar(0))) {
        *why = QStringLiteral("empty or broken name");
        return QString();
    }
    if (name.startsWith(QLatin1Char('/'))) {
        *why = QStringLiteral("absolute path");
        return QString();
    }
    if (name.size() >= 2 && name.at(1) == QLatin1Char(':') && name.at(0).isLetter()) {
        *why = QStringLiteral("drive letter");
        return QString();
    }
    QStringList kept;
    for (const QString& part : name.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String("..")) {
            *why = QStringLiteral("parent folder");
            return QString();
        }
        if (part != QLatin1String("."))
            kept.append(part);
    }
    if (kept.isEmpty()) {
        *why = QStringLiteral("empty name");
        return QString();
    }
    return kept.join(QLatin1Char('/')) + (name.endsWith(QLatin1Char('/')) ? QStringLiteral("/") : QString());
}

struct Planned {
    zip_uint64_t index = 0;
    QString relative; // checked path below the unpack folder, without the trailing "/" of a folder
    bool isDir = false;
    zip_uint64_t size = 0;
    bool executable = false;
    qint64 mtime = -1; // seconds since the epoch; -1 when the archive gives none
};

// Why the entry itself may not be unpacked (a link, a device or pipe, encrypted); empty when it may.
QString UnsafeKind(zip_t* za, zip_uint64_t index, const zip_stat_t& st, bool* executable) {
    if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
        return QStringLiteral("encrypted");
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(za, index, 0, &opsys, &attributes) < 0 || opsys != ZIP_OPSYS_UNIX)
        return QString();
    const quint32 mode = attributes >> 16;
    const quint32 type = mode & S_IFMT;
    if (type == S_IFLNK)
        return QStringLiteral("symbolic link");
    if (type != 0 && type != S_IFREG && type != S_IFDIR)
        return QStringLiteral("special file");
    *executable = (mode & 0111) != 0;
    return QString();
}

struct Stat {
    bool exists = false;
    bool link = false;
    bool dir = false;
};

Stat LStat(const QString& path) {
    struct stat st;
    Stat out;
    if (::lstat(LocalName(path).constData(), &st) != 0)
        return out;
    out.exists = true;
    out.link = S_ISLNK(st.st_mode);
    out.dir = S_ISDIR(st.st_mode);
    return out;
}

// Walks the way from the unpack folder to the entry as it lies on disk now. Every folder on the way that
// exists must be a real folder inside the unpack folder, never a link (a link to a folder inside would
// carry the entry out), and a file must not land on a link or a folder. Empty when the way is clear.
QString BlockedWay(const QString& root, const QString& realRoot, const Planned& p) {
    const QStringList parts = p.relative.split(QLatin1Char('/'));
    QString path = root;
    QString expected = realRoot;
    for (int i = 0; i < parts.size(); ++i) {
        path += QLatin1Char('/') + parts.at(i);
        expected += QLatin1Char('/') + parts.at(i);
        const Stat st = LStat(path);
        if (!st.exists)
            return QString(); // nothing deeper exists either
        if (st.link)
            return QStringLiteral("a link on the way: %1").arg(path);
        const bool folderExpected = p.isDir || i + 1 < parts.size();
        if (folderExpected != st.dir)
            return QStringLiteral("%1 is in the way: %2")
                .arg(st.dir ? QStringLiteral("a folder") : QStringLiteral("a file"), path);
        if (QFileInfo(path).canonicalFilePath() != expected)
            return QStringLiteral("outside the target folder: %1").arg(path);
    }
    return QString();
}

// Creates the folders from the unpack folder down to `relative`, one at a time, none of them a link. The
// folders it made are added to made.
bool MakeFolders(const QString& root, const QStringList& parts, QStringList* made) {
    QString path = root;
    for (const QString& part : parts) {
        path += QLatin1Char('/') + part;
        if (::mkdir(LocalName(path).constData(), 0755) == 0)
            made->append(path);
        else if (errno != EEXIST)
            return false;
        const Stat st = LStat(path);
        if (!st.dir || st.link)
            return false;
    }
    return true;
}

// Writes one file entry with 0644, or 0755 when the archive marks it executable, whatever the archive's
// other mode bits and an older file's mode; a link that appeared at the target is not followed.
bool WriteEntry(zip_t* za, const Planned& p, const QString& target) {
    EntryPtr entry(zip_fopen_index(za, p.index, 0));
    if (!entry)
        return false;
    const mode_t mode = p.executable ? 0755 : 0644;
    const int fd =
        ::open(LocalName(target).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0)
        return false;
    QFile out;
    if (!out.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    if (::fchmod(fd, mode) != 0)
        return false;
    zip_uint64_t total = 0;
    char buffer[64 * 1024];
    for (;;) {
        const zip_int64_t n = zip_fread(entry.get(), buffer, sizeof buffer);
        if (n < 0)
            return false;
        if (n == 0)
            break;
        // The declared size is what the archive as a whole was allowed for: a file never grows past it.
        if (zip_uint64_t(n) > p.size - total)
            return false;
        if (out.write(buffer, n) != n)
            return false;
        total += zip_uint64_t(n);
    }
    if (total != p.size || !out.flush())
        return false;
    // Unpacked files keep the archive's time, as zip tools do: installers compare it with what is installed.
    if (p.mtime >= 0)
        out.setFileTime(QDateTime::fromSecsSinceEpoch(p.mtime), QFileDevice::FileModificationTime);
    return true;
}

} // namespace

namespace ZipLayer {

bool IsAvailable() { return g_available.load(); }

void SetAvailable(bool available) { g_available.store(available); }

int Compress(const QString& source, const QString& zipFile, bool utf8Names) {
    if (!IsAvailable() || source.isEmpty() || zipFile.isEmpty())
        return 0;
    const QFileInfo sourceInfo(QDir::cleanPath(source));
    if (!sourceInfo.exists() || sourceInfo.isSymLink())
        return 0;
    const zip_flags_t nameFlags = utf8Names ? ZIP_FL_ENC_UTF_8 : ZIP_FL_ENC_GUESS;
    const QString zipPath = QFileInfo(zipFile).absoluteFilePath();

    ArchivePtr za(OpenArchive(zipFile, ZIP_CREATE | ZIP_TRUNCATE));
    if (!za)
        return 0;

    if (sourceInfo.isFile()) {
        if (!AddFile(za.get(), sourceInfo.absoluteFilePath(), sourceInfo.fileName(), nameFlags))
            return 0;
    } else {
        const QString root = sourceInfo.absoluteFilePath();
        const bool contentOnly = source.endsWith(QLatin1Char('/'));
        const QString top = contentOnly ? QString() : sourceInfo.fileName() + QLatin1Char('/');
        if (!contentOnly && zip_dir_add(za.get(), sourceInfo.fileName().toUtf8().constData(), nameFlags) < 0)
            return 0;
        QStringList paths;
        QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            paths << it.next();
        std::sort(paths.begin(), paths.end());
        for (const QString& path : paths) {
            const QFileInfo info(path);
            if (info.isSymLink() || info.absoluteFilePath() == zipPath)
                continue;
            const QString name = top + QDir(root).relativeFilePath(path);
            const bool ok = info.isDir() ? zip_dir_add(za.get(), name.toUtf8().constData(), nameFlags) >= 0
                                         : AddFile(za.get(), path, name, nameFlags);
            if (!ok) {
                qWarning().noquote() << "zip: cannot add" << path << ":" << zip_strerror(za.get());
                return 0;
            }
        }
    }
    if (zip_close(za.get()) < 0) {
        qWarning().noquote() << "zip: cannot write" << zipFile << ":" << zip_strerror(za.get());
        return 0;
    }
    za.release(); // zip_close freed it
    return 1;
}

int Extract(const QString& zipFile, const QString& folder) {
    if (!IsAvailable() || zipFile.isEmpty() || folder.isEmpty())
        return 0;
    ArchivePtr za(OpenArchive(zipFile, ZIP_RDONLY));
    if (!za)
        return 0;
    const QString root = QDir::cleanPath(QDir(folder).absolutePath());
    const zip_int64_t count = zip_get_num_entries(za.get(), 0);

    // Every entry is checked, by name and against what already lies in the folder, before anything is
    // created: a refused archive leaves no trace.
    auto refuse = [&](const QString& name, const QString& reason) {
        qWarning().noquote() << "zip: refusing" << zipFile << "- entry" << name << ":" << reason;
        return 0;
    };
    const QString realRoot = QFileInfo::exists(root) ? QFileInfo(root).canonicalFilePath() : root;
    QList<Planned> plan;
    qint64 unpackedBytes = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        const zip_uint64_t index = zip_uint64_t(i);
        const char* raw = zip_get_name(za.get(), index, ZIP_FL_ENC_GUESS);
        zip_stat_t st;
        zip_stat_init(&st);
        if (!raw || zip_stat_index(za.get(), index, 0, &st) != 0)
            return 0;
        const QString name = QString::fromUtf8(raw);
        QString reason;
        Planned p;
        p.index = index;
        p.relative = SafeRelativePath(name, &reason);
        if (p.relative.isEmpty())
            return refuse(name, reason);
        reason = UnsafeKind(za.get(), index, st, &p.executable);
        if (!reason.isEmpty())
            return refuse(name, reason);
        p.isDir = p.relative.endsWith(QLatin1Char('/'));
        if (p.isDir)
            p.relative.chop(1);
        p.size = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
        p.mtime = (st.valid & ZIP_STAT_MTIME) ? qint64(st.mtime) : -1;
        reason = BlockedWay(root, realRoot, p);
        if (!reason.isEmpty())
            return refuse(name, reason);
        constexpr qint64 kMost = std::numeric_limits<qint64>::max();
        const qint64 size = p.size > zip_uint64_t(kMost) ? kMost : qint64(p.size);
        unpackedBytes = size > kMost - unpackedBytes ? kMost : unpackedBytes + size;
        plan.append(p);
    }
    // Sizes as declared: a file is never written past its own (WriteEntry), so they bound what is written.
    if (!UnpackLimits::Allowed(QFileInfo(zipFile).size(), unpackedBytes))
        return refuse(QString(), QStringLiteral("it would unpack to %1 bytes").arg(unpackedBytes));

    // What this run made goes again when it fails half-way; files that were there before stay.
    QStringList madeFolders;
    QStringList madeFiles;
    auto fail = [&](const QString& target) {
        qWarning().noquote() << "zip: cannot unpack" << target << "from" << zipFile;
        for (auto it = madeFiles.crbegin(); it != madeFiles.crend(); ++it)
            ::unlink(LocalName(*it).constData());
        for (auto it = madeFolders.crbegin(); it != madeFolders.crend(); ++it)
            ::rmdir(LocalName(*it).constData());
        return 0;
    };
    // The unpack folder itself is the caller's choice and may be reached through a link.
    if (!QFileInfo(root).isDir() &&
        (!QDir().mkpath(QFileInfo(root).path()) ||
         !MakeFolders(QFileInfo(root).path(), {QFileInfo(root).fileName()}, &madeFolders)))
        return fail(root);
    for (const Planned& p : plan) {
        QStringList folders = p.relative.split(QLatin1Char('/'));
        if (!p.isDir)
            folders.removeLast();
        // The way is made and checked again step by step, so nothing that appeared meanwhile is followed.
        const QString target = root + QLatin1Char('/') + p.relative;
        if (!MakeFolders(root, folders, &madeFolders))
            return fail(target);
        if (p.isDir)
            continue;
        const bool existed = LStat(target).exists;
        if (!WriteEntry(za.get(), p, target)) {
            madeFiles.append(target); // half-written: what it held before is gone either way
            return fail(target);
        }
        if (!existed)
            madeFiles.append(target);
    }
    return 1;
}

} // namespace ZipLayer
