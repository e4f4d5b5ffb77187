#include "NamedMutex.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMutex>
#include <QMutexLocker>
#include <QStandardPaths>

#include <map>
#include <memory>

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

} // namespace

namespace NamedMutex {

QString LockFolder() {
    const QString runtime = QFile::decodeName(qgetenv("XDG_RUNTIME_DIR"));
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && IsPrivateFolder(runtime))
        return QDir::cleanPath(runtime);
    QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (config.isEmpty())
        config = QDir::homePath() + QStringLiteral("/.config");
    const QString folder = QDir::cleanPath(config + QLatin1Char('/') + QLatin1String(kOwnFolder));
    if (!QFileInfo(folder).isDir() && QDir().mkpath(folder))
        ::chmod(QFile::encodeName(folder).constData(), S_IRWXU);
    return IsPrivateFolder(folder) ? folder : QString();
}

bool IsPrivateFolder(const QString& folder) {
    struct stat info {};
    return ::stat(QFile::encodeName(folder).constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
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
