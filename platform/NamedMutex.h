#pragma once

#include <QString>

// Stands in for a Windows named mutex held for the life of the process: a QLockFile "<name>.lock" in the
// user's runtime folder (XDG_RUNTIME_DIR), taken once and released only when the process ends. The lock is
// per user, as the runtime folder is. Like the named mutex, it decides nothing by itself: the process counts
// of start-up do.
namespace NamedMutex {

// The lock file of that name.
QString LockFilePath(const QString& name);

// Takes the lock and keeps it until the process ends. False when another living process holds it or the
// file cannot be written; a name already held by this process gives true.
bool Create(const QString& name);

} // namespace NamedMutex
