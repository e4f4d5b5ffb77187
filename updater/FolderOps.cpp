/*
 * Copies, deletes, backs up and restores the files an update touches. An update runs
 * BackupReplacedItems first, which clears the top-level names about to be written, then
 * InstallFrom; RestoreFrom undoes both. Deleting, CopyEntries and restoring carry on past a
 * failure and report it at the end, while CopyDirectory and the back-up stop at the first one. The
 * update phases set the file-wide g_phase, which the helpers read to apply test faults, so two
 * phases must not run at the same time.
 */
#include "FolderOps.h"

#include "UpdaterGlobals.h"
#include "UpdaterSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <unistd.h>

#include <vector>

namespace {

// The phase whose faults the test seam applies to (see UpdaterSettings::FaultInjected).
QString g_phase;

// The destructor clears the phase instead of putting an earlier one back, so scopes must not be
// nested: after an inner one ended, the rest of the outer one would run without a phase.
struct PhaseScope {
    explicit PhaseScope(const char* phase) { g_phase = QString::fromLatin1(phase); }
    ~PhaseScope() { g_phase.clear(); }
};

// Matches by bare file name, so a fault for "install" and "a.txt" hits an a.txt at any depth of
// the tree.
bool Faulted(const QString& path) {
    if (g_phase.isEmpty() || !UpdaterSettings::FaultInjected(g_phase, QFileInfo(path).fileName()))
        return false;
    Say(QStringLiteral("injected fault: ") + g_phase + QLatin1Char(':') + QFileInfo(path).fileName());
    return true;
}

// The System flag also lists links whose target is missing. Left out, they would stay behind and
// make the rmdir in DeleteDirectory fail.
QFileInfoList Entries(const QString& folder) {
    return QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                      QDir::Name | QDir::IgnoreCase);
}

// QFileInfo::exists() follows links and is false for one whose target is missing; the second test
// counts such a link as present.
bool Exists(const QString& path) {
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// Recreates the link with the same target text, so a relative link stays relative to its new
// place. Fails when the destination name is taken.
bool CopyLink(const QString& from, const QString& to) {
    const QByteArray source = QFile::encodeName(from);
    std::vector<char> target(4096);
    const ssize_t n = ::readlink(source.constData(), target.data(), target.size() - 1);
    if (n < 0)
        return false;
    // readlink writes no terminator; the size passed to it leaves this byte free.
    target[static_cast<size_t>(n)] = '\0';
    return ::symlink(target.data(), QFile::encodeName(to).constData()) == 0;
}

bool CopyOneFile(const QString& from, const QString& to) {
    if (Faulted(from))
        return false;
    // Must come before QFile::copy, which would copy the contents of the link's target.
    if (QFileInfo(from).isSymLink())
        return CopyLink(from, to);
    return QFile::copy(from, to);
}

// Removes a file, a link or a whole folder.
bool RemoveEntry(const QString& path) {
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink())
        return FolderOps::DeleteDirectory(path);
    return FolderOps::DeleteFile(path);
}

// Copies one entry of any kind to a destination that does not hold it yet.
bool CopyEntry(const QFileInfo& entry, const QString& target) {
    // isDir() follows links, so the link test keeps a link to a folder from being expanded into a
    // copy of that folder.
    if (entry.isDir() && !entry.isSymLink())
        return FolderOps::CopyDirectory(entry.filePath(), target, true);
    return CopyOneFile(entry.filePath(), target);
}

} // namespace

namespace FolderOps {

bool DeleteFile(const QString& path) {
    if (path.isEmpty())
        return true;
    // Faults apply here in the "remove" phase only, so a fault that breaks a copy during the
    // back-up does not also block the removal of the partial copy.
    if (g_phase == QLatin1String("remove") && Faulted(path))
        return false;
    return QFile::remove(path);
}

bool DeleteDirectory(const QString& path) {
    const QFileInfo info(path);
    // Tested before exists(), which would report a dangling link as already gone. For a link to a
    // folder, the loop below would delete the contents of the target.
    if (info.isSymLink())
        return DeleteFile(path);
    if (!info.exists())
        return true;
    bool ok = true;
    for (const QFileInfo& entry : Entries(path)) {
        if (entry.isDir() && !entry.isSymLink()) {
            if (!DeleteDirectory(entry.filePath()))
                ok = false;
        } else if (!DeleteFile(entry.filePath())) {
            ok = false;
        }
    }
    // rmdir takes only an empty folder, so an entry left over above makes this fail too.
    if (!QDir().rmdir(path))
        ok = false;
    return ok;
}

bool CopyDirectory(const QString& from, const QString& to, bool replace) {
    // A folder the update adds to the program folder is never group- or world-writable, whatever the umask.
    const QFile::Permissions folderMode = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                          QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                          QFile::ExeOther;
    // An existing folder is kept and merged into. mkdir creates one level only, so the parent of
    // the destination must exist.
    if (!QFileInfo(to).isDir() && !QDir().mkdir(QDir(to).absolutePath(), folderMode))
        return false;
    for (const QFileInfo& entry : Entries(from)) {
        const QString target = to + QLatin1Char('/') + entry.fileName();
        if (entry.isDir() && !entry.isSymLink()) {
            if (!CopyDirectory(entry.filePath(), target, replace))
                return false;
            continue;
        }
        // Without replace an existing file is left alone and the copy below fails, because
        // QFile::copy does not overwrite.
        if (replace && Exists(target) && !RemoveEntry(target))
            return false;
        if (!CopyOneFile(entry.filePath(), target))
            return false;
    }
    return true;
}

bool CopyEntries(const QString& from, const QString& to) {
    bool ok = true;
    for (const QFileInfo& entry : Entries(from)) {
        const QString target = to + QLatin1Char('/') + entry.fileName();
        if (!Exists(entry.filePath()) || !CopyEntry(entry, target))
            ok = false;
    }
    return ok;
}

// With a, b and c installed and b and d unpacked, b is moved, d is skipped and a and c are not
// touched. On false, entries handled earlier have already been moved, so the caller has to run
// RestoreFrom.
bool BackupReplacedItems(const QString& programFolder, const QString& unpackedFolder, const QString& backupFolder) {
    for (const QFileInfo& entry : Entries(unpackedFolder)) {
        const QString installed = programFolder + QLatin1Char('/') + entry.fileName();
        const QString saved = backupFolder + QLatin1Char('/') + entry.fileName();
        if (!Exists(installed))
            continue;
        const QFileInfo current(installed);
        {
            PhaseScope phase("backup");
            if (!CopyEntry(current, saved)) {
                // RestoreFrom takes whatever lies in the back-up folder for complete; a partial
                // copy left here would replace the intact original.
                RemoveEntry(saved);
                return false;
            }
        }
        PhaseScope phase("remove");
        if (!RemoveEntry(installed))
            return false;
    }
    return true;
}

bool InstallFrom(const QString& unpackedFolder, const QString& programFolder) {
    PhaseScope phase("install");
    return CopyEntries(unpackedFolder, programFolder);
}

bool RestoreFrom(const QString& backupFolder, const QString& programFolder, const QString& installedFrom) {
    bool ok = true;
    // A missing back-up marks an entry as added only after a complete back-up run. After a
    // broken-off one it may be an original not yet moved, which this loop would delete; hence the
    // empty argument in that case.
    if (!installedFrom.isEmpty()) {
        for (const QFileInfo& entry : Entries(installedFrom)) {
            const QString backedUp = backupFolder + QLatin1Char('/') + entry.fileName();
            const QString installed = programFolder + QLatin1Char('/') + entry.fileName();
            if (!Exists(backedUp) && Exists(installed) && !RemoveEntry(installed))
                ok = false;
        }
    }
    for (const QFileInfo& entry : Entries(backupFolder)) {
        const QString target = programFolder + QLatin1Char('/') + entry.fileName();
        if (Exists(target) && !RemoveEntry(target)) {
            // The copy could not go over what is still there, so this entry stays in the back-up
            // folder and the next one is tried.
            ok = false;
            continue;
        }
        PhaseScope phase("restore");
        if (!CopyEntry(entry, target))
            ok = false;
    }
    return ok;
}

} // namespace FolderOps
