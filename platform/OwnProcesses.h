#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The running processes of this user only (same real uid), by executable name as ProcessTable matches it
// ("KIV.exe" finds the processes named KIV). Processes of other users on the same machine are neither
// counted nor ended.
namespace OwnProcesses {

// The real uid of a running process; false when it cannot be read (the process has gone).
bool ProcessUid(qint64 pid, uint* uid);
// The folder of a process's executable, without a trailing "/"; empty when it cannot be read.
QString ExecutableFolder(qint64 pid);

// This user's processes of that name, letter case as given.
QList<qint64> Find(const QString& executableName, Qt::CaseSensitivity cs = Qt::CaseSensitive);
// How many run, this process included when its name matches. Letter case counts.
int Count(const QString& executableName);
// The counts of several names from a single pass over /proc, in the order of the names.
QList<int> CountEach(const QStringList& executableNames);

// Ends this user's processes of that name (letter case ignored), never this process. With a folder, only
// those whose executable lies directly in it. True when at least one was ended.
bool EndOthers(const QString& executableName, const QString& folder = QString());

} // namespace OwnProcesses
