#include "ZWZipExtract.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QVector>

#include <zip.h>

#include <sys/stat.h>

#include <cstdio>

namespace {

void Report(const QString& text) {
    const QByteArray bytes = QStringLiteral("ZWZipExtract: %1\n").arg(text).toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    std::fflush(stdout);
}

struct Entry {
    zip_uint64_t index = 0;
    QString relative; // checked path, "/" at the end for a folder
    zip_uint64_t size = 0;
    quint32 mode = 0; // Unix mode bits when the archive carries them, else 0
};

QFile::Permissions PermissionsFromMode(quint32 mode) {
    QFile::Permissions p = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    if (mode & S_IXUSR)
        p |= QFile::ExeOwner | QFile::ExeUser;
    if (mode & S_IRGRP)
        p |= QFile::ReadGroup;
    if (mode & S_IWGRP)
        p |= QFile::WriteGroup;
    if (mode & S_IXGRP)
        p |= QFile::ExeGroup;
    if (mode & S_IROTH)
        p |= QFile::ReadOther;
    if (mode & S_IWOTH)
        p |= QFile::WriteOther;
    if (mode & S_IXOTH)
        p |= QFile::ExeOther;
    return p;
}

bool WriteEntry(zip_t* za, const Entry& e, const QString& target) {
    if (QFileInfo(target).isSymLink() || QFileInfo(target).isDir())
        return false;
    zip_file_t* zf = zip_fopen_index(za, e.index, 0);
    if (!zf)
        return false;
    QFile out(target);
    bool ok = out.open(QIODevice::WriteOnly | QIODevice::Truncate);
    zip_uint64_t total = 0;
    char buffer[64 * 1024];
    while (ok) {
        const zip_int64_t n = zip_fread(zf, buffer, sizeof buffer);
        if (n < 0) {
            ok = false;
            break;
        }
        if (n == 0)
            break;
        if (out.write(buffer, n) != n)
            ok = false;
        total += static_cast<zip_uint64_t>(n);
    }
    zip_fclose(zf);
    if (ok && total != e.size)
        ok = false;
    if (out.isOpen())
        out.close();
    if (ok && (e.mode & 0777))
        ok = out.setPermissions(PermissionsFromMode(e.mode));
    return ok;
}

bool Extract(const QString& archive, const QString& folder) {
    int error = 0;
    zip_t* za = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &error);
    if (!za) {
        Report(QStringLiteral("cannot open %1 (libzip error %2)").arg(archive).arg(error));
        return false;
    }
    const zip_int64_t count = zip_get_num_entries(za, 0);
    QVector<Entry> entries;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        const zip_uint64_t index = static_cast<zip_uint64_t>(i);
        const char* rawName = zip_get_name(za, index, ZIP_FL_ENC_GUESS);
        if (!rawName || zip_stat_index(za, index, 0, &st) != 0) {
            zip_discard(za);
            return false;
        }
        const QString name = QString::fromUtf8(rawName);
        Entry e;
        e.index = index;
        e.relative = ZipEntryRules::SafeRelativePath(name);
        e.size = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
        if (e.relative.isEmpty()) {
            Report(QStringLiteral("refused entry \"%1\"").arg(name));
            zip_discard(za);
            return false;
        }
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE) {
            Report(QStringLiteral("encrypted entry \"%1\"").arg(name));
            zip_discard(za);
            return false;
        }
        zip_uint8_t opsys = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(za, index, 0, &opsys, &attributes) == 0 &&
            opsys == ZIP_OPSYS_UNIX) {
            const quint32 mode = attributes >> 16;
            const quint32 type = mode & S_IFMT;
            if (type != 0 && type != S_IFREG && type != S_IFDIR) {
                Report(QStringLiteral("refused link or special entry \"%1\"").arg(name));
                zip_discard(za);
                return false;
            }
            e.mode = mode;
        }
        entries.append(e);
    }

    const QString root = QDir::cleanPath(QDir(folder).absolutePath());
    bool ok = QDir().mkpath(root) && !QFileInfo(root).isSymLink();
    for (const Entry& e : entries) {
        if (!ok)
            break;
        const bool isFolder = e.relative.endsWith(QLatin1Char('/'));
        const QString target = QDir::cleanPath(root + QLatin1Char('/') + e.relative);
        if (!target.startsWith(root + QLatin1Char('/'))) {
            ok = false;
            break;
        }
        if (isFolder) {
            ok = QDir().mkpath(target);
            continue;
        }
        ok = QDir().mkpath(QFileInfo(target).path()) && WriteEntry(za, e, target);
        if (!ok)
            Report(QStringLiteral("cannot write %1").arg(target));
    }
    zip_discard(za);
    return ok;
}

} // namespace

namespace ZipEntryRules {

QString SafeRelativePath(const QString& entryName) {
    QString name = entryName;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QChar(0)))
        return QString();
    if (name.size() >= 2 && name.at(1) == QLatin1Char(':') && name.at(0).isLetter())
        return QString();
    const bool isFolder = name.endsWith(QLatin1Char('/'));
    QStringList kept;
    const QStringList parts = name.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        if (part == QLatin1String(".."))
            return QString();
        if (part != QLatin1String("."))
            kept.append(part);
    }
    if (kept.isEmpty())
        return QString();
    return kept.join(QLatin1Char('/')) + (isFolder ? QStringLiteral("/") : QString());
}

} // namespace ZipEntryRules

int ZWZipExtract(const wchar_t* zipFile, const wchar_t* folder) {
    if (!zipFile || !folder)
        return 0;
    return Extract(QString::fromWCharArray(zipFile), QString::fromWCharArray(folder)) ? 1 : 0;
}
