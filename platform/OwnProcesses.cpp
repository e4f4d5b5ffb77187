/*
 * Narrows the name lookups of ProcessTable to processes whose real uid is that of the caller. Find
 * and CountEach take the pids found in /proc and pass them through OwnOnly, which reads the status
 * file of each; Count and EndOthers build on Find. Nothing is cached, so a result is a snapshot
 * and a process may end before it is used.
 */
#include "OwnProcesses.h"
#include "ProcessTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace OwnProcesses {

bool ProcessUid(qint64 pid, uint* uid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    // "Uid:" is followed by the real, effective, saved and file-system uids.
    const QList<QByteArray> lines = status.read(8192).split('\n');
    for (const QByteArray& line : lines) {
        if (!line.startsWith("Uid:"))
            continue;
        // The ids are separated by tabs, which simplified() turns into single spaces:
        // "\t1000\t1000\t1000\t1000" yields 1000 first.
        const QList<QByteArray> ids = line.mid(4).simplified().split(' ');
        bool ok = false;
        const uint real = ids.value(0).toUInt(&ok);
        if (ok && uid)
            *uid = real;
        return ok;
    }
    return false;
}

QString ExecutableFolder(qint64 pid) {
    QString exe = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
    if (exe.endsWith(QLatin1String(" (deleted)")))
        exe.chop(10);
    if (exe.isEmpty())
        return QString();
    return QFileInfo(exe).absolutePath();
}

// The processes of the list that run as this user.
static QList<qint64> OwnOnly(const QList<qint64>& pids) {
    const uint self = static_cast<uint>(::getuid());
    QList<qint64> own;
    for (qint64 pid : pids) {
        uint uid = 0;
        // A process that ended since the listing has no readable uid and drops out here.
        if (ProcessUid(pid, &uid) && uid == self)
            own.append(pid);
    }
    return own;
}

QList<qint64> Find(const QString& executableName, Qt::CaseSensitivity cs) {
    return OwnOnly(ProcessTable::Find(executableName, cs));
}

int Count(const QString& executableName) {
    return int(Find(executableName).size());
}

QList<int> CountEach(const QStringList& executableNames) {
    QList<int> counts;
    for (const QList<qint64>& pids : ProcessTable::FindEach(executableNames))
        counts.append(int(OwnOnly(pids).size()));
    return counts;
}

bool EndOthers(const QString& executableName, const QString& folder) {
    const qint64 self = ProcessTable::CurrentPid();
    QString wantedFolder;
    if (!folder.isEmpty()) {
        // The exe link holds a resolved path, so a folder given through a symbolic link must be
        // resolved too, or the comparison below would not match.
        wantedFolder = QFileInfo(folder).canonicalFilePath();
        if (wantedFolder.isEmpty())
            return false; // no such folder: nothing can lie in it
    }
    bool ended = false;
    for (qint64 pid : Find(executableName, Qt::CaseInsensitive)) {
        if (pid == self)
            continue;
        if (!wantedFolder.isEmpty() && ExecutableFolder(pid) != wantedFolder)
            continue;
        if (ProcessTable::Terminate(pid))
            ended = true;
    }
    return ended;
}

} // namespace OwnProcesses
