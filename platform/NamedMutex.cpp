#include "NamedMutex.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMutex>
#include <QMutexLocker>
#include <QStandardPaths>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Below the user's configuration folder, for a session without a runtime folder of its own.
constexpr char kOwnFolder[] = "KIV/lock";

struct Held {
    QMutex mutex;
    // Released (and the file removed) by the destructors at normal exit; a crashed holder leaves a file
    // that the next process finds stale, since its process id no longer runs.
    std::map<QString, std::unique_ptr<QLockFile>> locks;
};

Held& held() {
    static Held h;
    return h;
}

std::atomic<qint64> s_ownerUserId{-1};

qint64 OwnerUserId() {
    const qint64 set = s_ownerUserId;
    return set >= 0 ? set : qint64(::geteuid());
}

QString ErrorText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Makes the lock folder of the configuration folder when it is missing, and the user's alone when the user
// owns it and others may write it, as its owner may. Empty when it is so; else why not, naming the folder.
QString MakePrivate(const QString& folder) {
    const QByteArray path = QFile::encodeName(folder);
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0) {
        if (errno != ENOENT)
            return QStringLiteral("%1 cannot be looked at: %2").arg(folder, ErrorText(errno));
        if (!QDir().mkpath(folder))
            return QStringLiteral("%1 cannot be made").arg(folder);
        ::chmod(path.constData(), S_IRWXU);
    }
    // Looked at and changed through one handle, so that what is changed is what was looked at.
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (::lstat(path.constData(), &info) == 0 && S_ISLNK(info.st_mode))
            return QStringLiteral("%1 is a link, not a folder of this user's").arg(folder);
        if (error == ENOTDIR)
            return QStringLiteral("%1 is no folder").arg(folder);
        return QStringLiteral("%1 cannot be opened: %2").arg(folder, ErrorText(error));
    }
    QString problem;
    if (::fstat(fd, &info) != 0)
        problem = QStringLiteral("%1 cannot be looked at: %2").arg(folder, ErrorText(errno));
    else if (qint64(info.st_uid) != OwnerUserId())
        problem = QStringLiteral("%1 belongs to another user (%2)").arg(folder).arg(info.st_uid);
    else if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0 && ::fchmod(fd, S_IRWXU) != 0)
        problem = QStringLiteral("%1 may be written by others and cannot be made this user's alone: %2")
                      .arg(folder, ErrorText(errno));
    ::close(fd);
    return problem;
}

} // namespace

namespace NamedMutex {

void SetOwnerUserId(qint64 userId) {
    s_ownerUserId = userId;
}

QString LockFolder(QString* why) {
    const QString runtime = QFile::decodeName(qgetenv("XDG_RUNTIME_DIR"));
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && IsPrivateFolder(runtime))
        return QDir::cleanPath(runtime);
    QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (config.isEmpty())
        config = QDir::homePath() + QStringLiteral("/.config");
    const QString folder = QDir::cleanPath(config + QLatin1Char('/') + QLatin1String(kOwnFolder));
    const QString problem = MakePrivate(folder);
    if (problem.isEmpty())
        return folder;
    if (why)
        *why = problem;
    return QString();
}

bool IsPrivateFolder(const QString& folder) {
    struct stat info {};
    return ::stat(QFile::encodeName(folder).constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           qint64(info.st_uid) == OwnerUserId() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

QString LockFilePath(const QString& name) {
    const QString folder = LockFolder();
    if (folder.isEmpty())
        return QString();
    return folder + QLatin1Char('/') + name + QStringLiteral(".lock");
}

bool Create(const QString& name) {
    if (name.isEmpty())
        return false;
    Held& h = held();
    QMutexLocker lock(&h.mutex);
    if (h.locks.count(name))
        return true;
    const QString path = LockFilePath(name);
    if (path.isEmpty())
        return false;
    auto file = std::make_unique<QLockFile>(path);
    if (!file->tryLock(0))
        return false;
    h.locks.emplace(name, std::move(file));
    return true;
}

void Release(const QString& name) {
    Held& h = held();
    QMutexLocker lock(&h.mutex);
    h.locks.erase(name);
}

QString Obstacle(const QString& name) {
    const QString path = name.isEmpty() ? QString() : LockFilePath(name);
    if (path.isEmpty())
        return QString();
    const QByteArray encoded = QFile::encodeName(path);
    struct stat info {};
    // What cannot be looked at may be a lock: it is left to the hand-over, which names the file.
    if (::lstat(encoded.constData(), &info) != 0)
        return QString();
    const bool own = qint64(info.st_uid) == OwnerUserId();
    const QString owner =
        own ? QStringLiteral("this user's") : QStringLiteral("another user's (%1)").arg(info.st_uid);
    if (S_ISREG(info.st_mode))
        return own ? QString() : QStringLiteral("a file of %1").arg(owner);
    if (S_ISLNK(info.st_mode))
        return QStringLiteral("a link to %1").arg(QFile::symLinkTarget(path));
    if (S_ISDIR(info.st_mode))
        return QStringLiteral("a folder of %1").arg(owner);
    if (S_ISFIFO(info.st_mode))
        return QStringLiteral("a named pipe of %1").arg(owner);
    if (S_ISSOCK(info.st_mode))
        return QStringLiteral("a socket of %1").arg(owner);
    return QStringLiteral("a device of %1").arg(owner);
}

qint64 HolderPid(const QString& name) {
    if (name.isEmpty())
        return -1;
    const QString path = LockFilePath(name);
    if (path.isEmpty() || !QFileInfo::exists(path))
        return -1;
    QLockFile file(path);
    qint64 pid = 0;
    QString host;
    QString application;
    return file.getLockInfo(&pid, &host, &application) && pid > 0 ? pid : 0;
}

bool RemoveUnreadable(const QString& name) {
    if (HolderPid(name) != 0)
        return false;
    const QString path = LockFilePath(name);
    // The holder of a lock keeps a system lock on its file: a file with a holder stays.
    QLockFile file(path);
    return file.removeStaleLockFile() || !QFileInfo::exists(path);
}

} // namespace NamedMutex
