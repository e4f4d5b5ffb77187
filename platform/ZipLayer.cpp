#include "ZipLayer.h"

#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <zip.h>

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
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

// Why an entry name may not be unpacked; empty when it is safe.
QString UnsafeReason(const QString& name) {
    if (name.isEmpty())
        return QStringLiteral("empty name");
    if (name.startsWith(QLatin1Char('/')))
        return QStringLiteral("absolute path");
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    if (drive.match(name).hasMatch())
        return QStringLiteral("drive letter");
    const QStringList parts = name.split(QLatin1Char('/'));
    if (parts.contains(QStringLiteral("..")))
        return QStringLiteral("parent folder");
    return QString();
}

bool IsLinkEntry(zip_t* za, zip_uint64_t index) {
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(za, index, 0, &opsys, &attributes) < 0)
        return false;
    return opsys == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

bool IsUnder(const QString& root, const QString& path) {
    return path.startsWith(root + QLatin1Char('/'));
}

bool WriteEntry(zip_t* za, zip_uint64_t index, const QString& target) {
    EntryPtr entry(zip_fopen_index(za, index, 0));
    if (!entry)
        return false;
    // A link already lying where the file goes would send the write elsewhere.
    const QFileInfo existing(target);
    if (existing.isSymLink() && !QFile::remove(target))
        return false;
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    char buffer[64 * 1024];
    for (;;) {
        const zip_int64_t n = zip_fread(entry.get(), buffer, sizeof buffer);
        if (n < 0)
            return false;
        if (n == 0)
            break;
        if (out.write(buffer, n) != n)
            return false;
    }
    return out.flush();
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
        const QString top = sourceInfo.fileName();
        if (zip_dir_add(za.get(), top.toUtf8().constData(), nameFlags) < 0)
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
            const QString name = top + QLatin1Char('/') + QDir(root).relativeFilePath(path);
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

    struct Planned {
        zip_uint64_t index;
        QString target;
        bool isDir;
    };
    QList<Planned> plan;
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* raw = zip_get_name(za.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!raw)
            return 0;
        // Archives made on Windows may separate folders with backslashes.
        const QString name = QString::fromUtf8(raw).replace(QLatin1Char('\\'), QLatin1Char('/'));
        QString reason = UnsafeReason(name);
        if (reason.isEmpty() && IsLinkEntry(za.get(), zip_uint64_t(i)))
            reason = QStringLiteral("symbolic link");
        const QString target = QDir::cleanPath(root + QLatin1Char('/') + name);
        if (reason.isEmpty() && !IsUnder(root, target))
            reason = QStringLiteral("outside the target folder");
        if (!reason.isEmpty()) {
            qWarning().noquote() << "zip: refusing" << zipFile << "- entry" << name << ":" << reason;
            return 0;
        }
        plan.append({zip_uint64_t(i), target, name.endsWith(QLatin1Char('/'))});
    }

    QDir dir;
    if (!dir.mkpath(root))
        return 0;
    const QString realRoot = QFileInfo(root).canonicalFilePath();
    // A folder inside the target that is a link to elsewhere must not carry entries out of it.
    auto staysInside = [&](const QString& folderPath) {
        const QString real = QFileInfo(folderPath).canonicalFilePath();
        return real == realRoot || IsUnder(realRoot, real);
    };
    for (const Planned& p : plan) {
        const QString parent = p.isDir ? p.target : QFileInfo(p.target).absolutePath();
        if (!dir.mkpath(parent) || !staysInside(parent)) {
            qWarning().noquote() << "zip: cannot make folder" << parent << "for" << zipFile;
            return 0;
        }
        if (p.isDir)
            continue;
        if (!WriteEntry(za.get(), p.index, p.target)) {
            qWarning().noquote() << "zip: cannot unpack" << p.target << "from" << zipFile;
            return 0;
        }
    }
    return 1;
}

} // namespace ZipLayer
