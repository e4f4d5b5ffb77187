#pragma once

#include <QList>
#include <QString>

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
int Count(const QString& executableName);
// Sends SIGKILL, as TerminateProcess does; true when the signal was delivered.
bool Terminate(qint64 pid);
qint64 CurrentPid();

} // namespace ProcessTable
