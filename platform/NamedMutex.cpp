#include "NamedMutex.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QMutex>
#include <QMutexLocker>
#include <QStandardPaths>

#include <map>
#include <memory>

namespace {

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

QString LockFilePath(const QString& name) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + QLatin1Char('/') + name + QStringLiteral(".lock");
}

bool Create(const QString& name) {
    if (name.isEmpty())
        return false;
    Held& h = held();
    QMutexLocker lock(&h.mutex);
    if (h.locks.count(name))
        return true;
    auto file = std::make_unique<QLockFile>(LockFilePath(name));
    if (!file->tryLock(0))
        return false;
    h.locks.emplace(name, std::move(file));
    return true;
}

qint64 HolderPid(const QString& name) {
    if (name.isEmpty())
        return -1;
    const QString path = LockFilePath(name);
    if (!QFileInfo::exists(path))
        return -1;
    QLockFile file(path);
    qint64 pid = 0;
    QString host;
    QString application;
    return file.getLockInfo(&pid, &host, &application) && pid > 0 ? pid : 0;
}

} // namespace NamedMutex
