#pragma once

#include <QString>

// Stands in for a Windows named mutex held for the life of the process: a QLockFile "<name>.lock" in the
// user's runtime folder (XDG_RUNTIME_DIR), taken once and released only when the process ends. The lock is
// per user, as the runtime folder is. Taking it is one step of the file system, so of processes that try
// at the same moment exactly one gets it; a lock whose process has ended is taken over.
namespace NamedMutex {

// The lock file of that name.
QString LockFilePath(const QString& name);

// Takes the lock and keeps it until the process ends. False when another living process holds it or the
// file cannot be written; a name already held by this process gives true.
bool Create(const QString& name);

// The process id of the holder of the lock of that name: -1 when nobody holds it (no lock file), 0 while the
// file cannot be read yet (its holder is writing it).
qint64 HolderPid(const QString& name);

} // namespace NamedMutex
