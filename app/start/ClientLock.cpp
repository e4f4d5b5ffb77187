#include "ClientLock.h"
#include "LogWriter.h"
#include "NamedMutex.h"
#include "PathGlobals.h"
#include "Twins_Process_Caller.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace {

// A start that ends says why through the log as any start does. Its file is written only when the running
// client made the data folder: a start that ends makes nothing of its own, and the move of old user data
// waits for the first start that runs. Without that folder (a first start, a HOME that cannot be written)
// the log's echo on the console has it, and the error output too.
void LogStart(const QString& text, int level) {
    const QString data = QDir::homePath() + QStringLiteral("/KIV_Data");
    if (g_UserDataPath.isEmpty())
        g_UserDataPath = data + QLatin1Char('/');
    LogWriter::Instance()->Write(text, level);
    if (!QFileInfo(data).isDir())
        qWarning().noquote() << text;
}

} // namespace

QString ClientLockName() {
    return QStringLiteral("KIV_Mutex");
}

QStringList ClientLockNames() {
    return {ClientLockName(), ClientLockName() + QStringLiteral("_2")};
}

bool TakeClientLock(const QStringList& arguments, bool autoStart) {
    const QString name = ClientLockName();
    const QStringList names = ClientLockNames();
    QString takenOver;
    for (int attempt = 1;; ++attempt) {
        // Every start takes the names in the same order and lets go of what it took when one is held: of
        // two starts, the one that gets a name first gets all that the other could take, also when what
        // stood at one of them went away in between.
        QStringList held;
        QStringList obstacles;
        QString refused;
        for (const QString& lock : names) {
            if (NamedMutex::Create(lock)) {
                held << lock;
                continue;
            }
            const QString obstacle = NamedMutex::Obstacle(lock);
            if (obstacle.isEmpty()) {
                refused = lock;
                break;
            }
            obstacles << QStringLiteral("%1 is %2").arg(NamedMutex::LockFilePath(lock), obstacle);
        }
        if (refused.isEmpty() && !held.isEmpty()) {
            if (!obstacles.isEmpty()) {
                QStringList paths;
                for (const QString& lock : std::as_const(held))
                    paths << NamedMutex::LockFilePath(lock);
                LogStart(
                    QStringLiteral("start: not a lock, left as it is: %1; the lock %2 is held by %3")
                        .arg(obstacles.join(QStringLiteral("; ")), name, paths.join(QStringLiteral(", "))),
                    2);
            }
            if (!takenOver.isEmpty())
                LogStart(QStringLiteral("start: the lock %1 is taken over: %2").arg(name, takenOver), 1);
            return true;
        }
        for (const QString& lock : std::as_const(held))
            NamedMutex::Release(lock);
        if (refused.isEmpty()) {
            LogStart(QStringLiteral("start ended: what stands where the lock %1 would be is no lock, and is "
                                    "left as it is: %2")
                         .arg(name, obstacles.join(QStringLiteral("; "))),
                     2);
            return false;
        }
        QString noFolder;
        if (NamedMutex::LockFolder(&noFolder).isEmpty()) {
            LogStart(
                QStringLiteral("start ended: no folder of this user's alone holds the lock %1 (the runtime "
                               "folder is not such a one): %2")
                    .arg(name, noFolder),
                2);
            return false;
        }
        const QString text = autoStart ? QString() : Twins_Process_Caller::CommandLineText(arguments);
        const Twins_Process_Caller::HandOverEnd end = Twins_Process_Caller::HandOver(text, refused);
        if (end == Twins_Process_Caller::HandOverEnd::Sent)
            return false;
        const QString why = Twins_Process_Caller::HandOverEndText(end);
        if (end == Twins_Process_Caller::HandOverEnd::NotListening || attempt >= kClientLockAttempts) {
            LogStart(QStringLiteral("start ended: %1").arg(why), 2);
            return false;
        }
        if (end == Twins_Process_Caller::HandOverEnd::LockUnreadable &&
            !NamedMutex::RemoveUnreadable(refused)) {
            LogStart(QStringLiteral("start ended: %1, and another process keeps %2 open as its lock")
                         .arg(why, NamedMutex::LockFilePath(refused)),
                     2);
            return false;
        }
        takenOver = why;
    }
}
