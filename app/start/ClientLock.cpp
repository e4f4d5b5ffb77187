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

bool TakeClientLock(const QStringList& arguments, bool autoStart) {
    const QString name = ClientLockName();
    QString takenOver;
    for (int attempt = 1;; ++attempt) {
        if (NamedMutex::Create(name)) {
            if (!takenOver.isEmpty())
                LogStart(QStringLiteral("start: the lock %1 is taken over: %2").arg(name, takenOver), 1);
            return true;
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
        const Twins_Process_Caller::HandOverEnd end = Twins_Process_Caller::HandOver(text, name);
        if (end == Twins_Process_Caller::HandOverEnd::Sent)
            return false;
        const QString why = Twins_Process_Caller::HandOverEndText(end);
        if (end == Twins_Process_Caller::HandOverEnd::NotListening || attempt >= kClientLockAttempts) {
            LogStart(QStringLiteral("start ended: %1").arg(why), 2);
            return false;
        }
        if (end == Twins_Process_Caller::HandOverEnd::LockUnreadable && !NamedMutex::RemoveUnreadable(name)) {
            LogStart(QStringLiteral("start ended: %1, and another process keeps it").arg(why), 2);
            return false;
        }
        takenOver = why;
    }
}
