#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The running processes, read from /proc. Windows names such as "KIV.exe" match the process named "KIV":
// the ".exe" suffix is dropped and the comparison ignores nothing else.
namespace ProcessTable {

struct Entry {
    qint64 pid = 0;
    QString name; // executable file name (from /proc/PID/exe, else argv[0], else comm)
};

// Drops a trailing ".exe" (any letter case) and any folder part.
QString NormaliseName(const QString& executableName);

QList<Entry> List();
QList<qint64> Find(const QString& executableName);
QList<qint64> Find(const QString& executableName, Qt::CaseSensitivity cs);
// One list per name, from a single pass over /proc.
QList<QList<qint64>> FindEach(const QStringList& executableNames, Qt::CaseSensitivity cs = Qt::CaseSensitive);
int Count(const QString& executableName);
// Sends SIGKILL, as TerminateProcess does; true when the signal was delivered.
bool Terminate(qint64 pid);
qint64 CurrentPid();

} // namespace ProcessTable
