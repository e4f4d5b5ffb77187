#pragma once

#include <QString>

// Stands in for a Windows named mutex held for the life of the process: a QLockFile "<name>.lock" in a folder
// of this user's that no one else may write, taken once and released only when the process ends. The lock
// is per user, as that folder is. Taking it is one step of the file system, so of processes that try at the
// same moment exactly one gets it; a lock whose process has ended is taken over.
//
// The folder is the session's runtime folder (XDG_RUNTIME_DIR) when it names one that this user owns and
// no other may write; else "KIV/lock" in the user's configuration folder, made for this user alone (0700).
// That folder, when the user owns it but others may write it, is made the user's alone again; one that is
// another user's, a link or no folder is refused. Never a folder that others can write, such as the shared
// temporary folder: a lock file that another user put there would keep every start of the client from
// running.
namespace NamedMutex {

// The folder of the locks (made when it is the configuration folder's and missing); empty when no folder of
// this user's alone can be had, and then no lock can be taken and why says why, naming the folder.
QString LockFolder(QString* why = nullptr);
// Whether the folder exists (links followed), is this user's, and neither group nor others may write it.
bool IsPrivateFolder(const QString& folder);

// The user the lock folders must belong to: the process's effective user, or the one set here, for a test
// that runs as root and so owns whatever it makes; a negative id goes back to the process's.
void SetOwnerUserId(qint64 userId);

// The lock file of that name; empty when LockFolder is.
QString LockFilePath(const QString& name);

// Takes the lock and keeps it until the process ends. False when another living process holds it or the
// file cannot be written; a name already held by this process gives true.
bool Create(const QString& name);

// Lets go of the lock of that name that this process holds, and its file goes; nothing when it holds none.
void Release(const QString& name);

// What stands where the lock file of that name would be and is no lock of this user's, for the log, naming
// its kind and owner ("a folder of another user's (65534)", "a link to /x", "a file of another user's
// (65534)", a named pipe, a socket, a device); empty when nothing stands there or a file of this user's does
// (a lock, held, left behind or damaged), and when there is no lock folder or the place cannot be looked
// at. Nothing of the kind is ever taken over or removed: the client cannot tell that it made it.
QString Obstacle(const QString& name);

// The process id of the holder of the lock of that name: -1 when nobody holds it (no lock file), 0 while the
// file cannot be read yet (its holder is writing it).
qint64 HolderPid(const QString& name);

// Removes the lock file of that name when it names no holder (HolderPid 0) and no process has it open as its
// lock: a file left damaged. True when it is gone.
bool RemoveUnreadable(const QString& name);

} // namespace NamedMutex
