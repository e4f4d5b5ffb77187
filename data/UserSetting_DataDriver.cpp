#include "UserSetting_DataDriver.h"
#include "CommonDataDriver.h"
#include "DriveSpaceInfo.h"
#include "FileHelpers.h"
#include "FolderPaths.h"
#include "IF_UiNotifier.h"
#include "LocalStoreDataDriver.h"
#include "LogWriter.h"
#include "PathGlobals.h"
#include "Volumes.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <cstdio>

namespace {

std::function<bool()> s_goOn;

// The record of a move, one line each: "from" and "to" with the folders as the caller gave them, "version 2",
// then before each step its kind and the path below the folders ("F" a file, "D" an unpacked folder copied
// whole, "M" one copied into a folder that was there before), within an "M" step before each entry it makes
// an "m" line with that entry's path, and "done" once everything arrived. Texts are percent-encoded, so any
// file name fits on one line. A record without "version 2" comes from an earlier version, whose "M" steps
// name none of the entries they made.
struct MoveStep {
    QByteArray kind;
    QString path;
    QStringList made; // "M": the entries the step made in the folder, in the order it made them
};

struct MoveRecord {
    QString from;
    QString to;
    int version = 1;
    QList<MoveStep> steps;
    bool done = false;
};

constexpr int kMoveRecordVersion = 2;

QByteArray Encoded(const QString& text) {
    return QUrl::toPercentEncoding(text);
}

QString Decoded(const QByteArray& text) {
    return QString::fromUtf8(QByteArray::fromPercentEncoding(text));
}

bool ReadMoveRecord(const QString& path, MoveRecord* record) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    while (!file.atEnd()) {
        const QByteArray raw = file.readLine();
        // A line the kill cut short is no step: its copy had not begun.
        if (!raw.endsWith('\n'))
            break;
        const QByteArray line = raw.trimmed();
        const qsizetype blank = line.indexOf(' ');
        const QByteArray kind = blank < 0 ? line : line.left(blank);
        const QString value = blank < 0 ? QString() : Decoded(line.mid(blank + 1));
        if (kind == "from")
            record->from = value;
        else if (kind == "to")
            record->to = value;
        else if (kind == "version")
            record->version = value.toInt();
        else if (kind == "done")
            record->done = true;
        else if ((kind == "F" || kind == "D" || kind == "M") && !value.isEmpty())
            record->steps.append({kind, value, {}});
        else if (kind == "m" && !value.isEmpty() && !record->steps.isEmpty() &&
                 record->steps.last().kind == "M")
            record->steps.last().made.append(value);
    }
    return true;
}

bool Exists(const QFileInfo& info) {
    return info.exists() || info.isSymLink();
}

// Puts what a move took to target back to source. Where both are there, the target is the move's own copy
// (ours) and goes, or a file that was there before the move and stays. Nothing is written under a model's
// name until it is whole, so a kill during this leaves it to the next start.
bool PutBack(const QString& target, const QString& source, bool ours) {
    const QFileInfo there(target);
    if (!Exists(there))
        return true;
    if (there.isDir() && !there.isSymLink()) {
        bool ok = true;
        const QFileInfoList entries = QDir(target).entryInfoList(
            QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
        for (const QFileInfo& entry : entries)
            ok = PutBack(entry.absoluteFilePath(), source + QLatin1Char('/') + entry.fileName(), ours) && ok;
        if (ours)
            QDir().rmdir(target); // only once it is empty
        return ok;
    }
    if (Exists(QFileInfo(source)))
        return !ours || QFile::remove(target);
    QDir().mkpath(QFileInfo(source).absolutePath());
    if (std::rename(QFile::encodeName(target).constData(), QFile::encodeName(source).constData()) == 0)
        return true;
    // Another file system: a whole copy under a passing name first.
    const QString passing = source + QStringLiteral(".kivmove");
    QFile::remove(passing);
    const bool copied =
        there.isSymLink() ? QFile::link(there.symLinkTarget(), passing) : QFile::copy(target, passing);
    if (!copied ||
        std::rename(QFile::encodeName(passing).constData(), QFile::encodeName(source).constData()) != 0) {
        QFile::remove(passing);
        return false;
    }
    return QFile::remove(target);
}

// Puts back what an "M" step made in a folder that was there before: each entry it recorded, the last first.
// A folder it made comes back in the old place even when empty. Whatever else the folder holds stays.
bool PutBackMade(const QString& targetRoot, const QString& sourceRoot, const QStringList& made) {
    bool ok = true;
    for (auto it = made.crbegin(); it != made.crend(); ++it) {
        const QString target = targetRoot + *it;
        const QString source = sourceRoot + *it;
        const QFileInfo there(target);
        if (there.isDir() && !there.isSymLink())
            QDir().mkpath(source);
        ok = PutBack(target, source, true) && ok;
    }
    return ok;
}

// An "M" step of an earlier version's record names nothing it made. Everything it made was written after the
// record began, while what the folder held before is older: only the newer entries go back, and folders that
// were made after the record began go once they are empty. Links, whose own times are not read here, stay.
bool PutBackMadeSince(const QString& target, const QString& source, const QDateTime& since) {
    const QFileInfo there(target);
    if (!Exists(there) || there.isSymLink())
        return true;
    if (!there.isDir())
        return there.lastModified() < since || PutBack(target, source, true);
    bool ok = true;
    const QFileInfoList entries = QDir(target).entryInfoList(
        QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo& entry : entries)
        ok =
            PutBackMadeSince(entry.absoluteFilePath(), source + QLatin1Char('/') + entry.fileName(), since) &&
            ok;
    const QDateTime born = there.birthTime();
    if (born.isValid() && born >= since) {
        QDir().mkpath(source);
        QDir().rmdir(target); // only once it is empty
    }
    return ok;
}

QString CleanAbsolute(const QString& folder) {
    return folder.isEmpty() ? QString() : QDir::cleanPath(QDir(folder).absolutePath());
}

QFileInfoList EntriesOf(const QString& folder) {
    return QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                                      QDir::Unsorted);
}

// Folders are walked into, links to folders are not (a link may lead back up the tree).
bool IsFolderToWalk(const QFileInfo& entry) {
    return entry.isDir() && !entry.isSymLink();
}

bool IsArchive(const QFileInfo& entry) {
    const QString suffix = entry.completeSuffix().toLower();
    return suffix == QLatin1String("zip") || suffix == QLatin1String("3gp");
}

} // namespace

QString UserSetting_DataDriver::GetModelDownloadDir() {
    QString stored;
    LocalStoreDataDriver::Instance()->ModelFileDownloadDirPath(stored, true);
    if (!stored.isEmpty() && QFileInfo(stored).isDir())
        return stored;

    const QString thumbnails = CommonDataDriver::ThumbnailFolder();
    if (QFileInfo(QDir(thumbnails).filePath(QStringLiteral("client"))).isDir())
        return thumbnails;

    const QString drive = PickStorageDrive();
    const QString homeMount = Volumes::Current()->HomeMountPath();
    const QString homeRoot = homeMount.isEmpty() ? QString() : Volumes::RootText(homeMount);
    const QString folder =
        (drive.isEmpty() || drive == homeRoot) ? thumbnails : drive + QStringLiteral("KIV_Store/");
    SetModelDownloadDir(folder);
    return folder;
}

QString UserSetting_DataDriver::PickStorageDrive() {
    QMap<QString, DriveSpaceInfo> drives;
    ListDriveSpace(drives);
    QString best;
    quint64 bestFree = 0;
    for (auto it = drives.constBegin(); it != drives.constEnd(); ++it) {
        if (it.value().freeMb <= bestFree || !Volumes::Current()->CanWriteIn(it.key()))
            continue;
        best = it.key();
        bestFree = it.value().freeMb;
    }
    return best;
}

void UserSetting_DataDriver::SetModelDownloadDir(const QString& folder) {
    QString value = folder;
    LocalStoreDataDriver::Instance()->ModelFileDownloadDirPath(value, false);
    MoveRecord record;
    if (ReadMoveRecord(MoveRecordPath(), &record) && record.done &&
        CleanAbsolute(record.to) == CleanAbsolute(folder))
        QFile::remove(MoveRecordPath());
    QDir().mkpath(folder);
    UiNotify::ShowCollectionTip(
        QStringLiteral("当前默认模型下载存放目录:%1 ,可以在系统设置中修改").arg(folder));
}

bool UserSetting_DataDriver::MoveDownloadDir(const QString& newFolder, const QString& oldFolder) {
    const QString source = CleanAbsolute(oldFolder);
    const QString target = CleanAbsolute(newFolder);
    // Moving a folder into itself would walk what it has just written, also when a link leads there.
    if (source.isEmpty() || target.isEmpty() || IsFolderOrInside(target, source) ||
        IsFolderOrInside(source, target))
        return false;
    // Models an earlier move left in two places are brought together before they move again.
    if (!SettleInterruptedMove())
        return false;
    m_record.setFileName(MoveRecordPath());
    if (!m_record.open(QIODevice::WriteOnly | QIODevice::Truncate) || !Record("from", oldFolder) ||
        !Record("to", newFolder) || !Record("version", QString::number(kMoveRecordVersion))) {
        m_record.close();
        QFile::remove(MoveRecordPath());
        return false;
    }
    m_moveSourceRoot = source;
    m_moveTargetRoot = target;
    m_moveResult = true;
    m_interrupted = false;
    MoveFilesRecursively(source);
    if (!m_interrupted)
        MoveArchiveFolders(source);
    if (m_interrupted) {
        m_record.close();
        return false;
    }
    if (m_moveResult && Record("done", QString())) {
        m_record.close();
        return true;
    }
    m_record.close();
    // What had arrived goes back; the record stays for the next start while anything could not.
    SettleInterruptedMove();
    return false;
}

bool UserSetting_DataDriver::SettleInterruptedMove() {
    const QString path = MoveRecordPath();
    if (!QFileInfo::exists(path))
        return true;
    MoveRecord record;
    if (!ReadMoveRecord(path, &record))
        return false;
    if (record.done) {
        // Everything had arrived; only storing the new folder was missing.
        SetModelDownloadDir(record.to);
        return !QFileInfo::exists(path);
    }
    const QString source = CleanAbsolute(record.from);
    const QString target = CleanAbsolute(record.to);
    // Made before any step: what an earlier version's merge made is newer.
    const QDateTime began = QFileInfo(path).birthTime();
    bool ok = true;
    if (!source.isEmpty() && !target.isEmpty()) {
        for (auto it = record.steps.crbegin(); it != record.steps.crend(); ++it) {
            if (it->kind != "M") {
                ok = PutBack(target + it->path, source + it->path, true) && ok;
            } else if (record.version >= kMoveRecordVersion) {
                ok = PutBackMade(target, source, it->made) && ok;
            } else if (began.isValid()) {
                ok = PutBackMadeSince(target + it->path, source + it->path, began) && ok;
            } else {
                // Nothing tells what the merge made: the folder stays as it is, never taking what it held.
                LogWriter::Instance()->Write(
                    QStringLiteral("UserSetting_DataDriver: the merge into %1 is left as it is")
                        .arg(target + it->path),
                    2);
            }
        }
    }
    if (ok)
        QFile::remove(path);
    return ok;
}

QString UserSetting_DataDriver::MoveRecordPath() {
    return g_UserDataPath + QStringLiteral("download_move.zb");
}

void UserSetting_DataDriver::SetMoveInterruption(std::function<bool()> goOn) {
    s_goOn = std::move(goOn);
}

bool UserSetting_DataDriver::Record(const QByteArray& kind, const QString& path) {
    QByteArray line = kind;
    if (kind == "from" || kind == "to" || kind == "version")
        line += ' ' + Encoded(path);
    else if (!path.isEmpty())
        line += ' ' + Encoded(path.mid(m_moveSourceRoot.size()));
    line += '\n';
    // Handed to the system at once: a killed process loses nothing it has written.
    return m_record.write(line) == line.size() && m_record.flush();
}

bool UserSetting_DataDriver::GoOn() {
    if (!m_interrupted && s_goOn && !s_goOn())
        m_interrupted = true;
    return !m_interrupted;
}

QString UserSetting_DataDriver::TargetOf(const QString& path) const {
    return m_moveTargetRoot + path.mid(m_moveSourceRoot.size());
}

void UserSetting_DataDriver::MoveFilesRecursively(const QString& folder) {
    for (const QFileInfo& entry : EntriesOf(folder)) {
        if (m_interrupted)
            return;
        if (IsFolderToWalk(entry)) {
            MoveFilesRecursively(entry.absoluteFilePath());
            continue;
        }
        const QString source = entry.absoluteFilePath();
        const QString target = TargetOf(source);
        const QString targetFolder = QFileInfo(target).absolutePath();
        if (!QFileInfo::exists(targetFolder))
            QDir().mkpath(targetFolder);
        // An existing target is never overwritten: the file then stays where it is. Only a file whose
        // target was free is recorded, so putting back never takes a file the new folder had before.
        if (Exists(QFileInfo(target)) || !Record("F", source)) {
            m_moveResult = false;
            continue;
        }
        if (!GoOn())
            return;
        if (!QFile::copy(source, target)) {
            m_moveResult = false;
            continue;
        }
        if (!GoOn())
            return;
        // A file that will not leave is not moved: its copy goes again.
        if (!QFile::remove(source)) {
            QFile::remove(target);
            m_moveResult = false;
            continue;
        }
    }
}

void UserSetting_DataDriver::MoveArchiveFolders(const QString& folder) {
    for (const QFileInfo& entry : EntriesOf(folder)) {
        if (m_interrupted)
            return;
        if (IsFolderToWalk(entry)) {
            MoveArchiveFolders(entry.absoluteFilePath());
            continue;
        }
        // A name that is only a suffix (".zip") has no folder of its own.
        if (!IsArchive(entry) || entry.baseName().isEmpty())
            continue;
        // Only archives whose own copy failed are still here; each stays in place. What was unpacked
        // beside it follows the moved files, and goes from here only once all of it has arrived.
        const QString unpacked = entry.absolutePath() + QLatin1Char('/') + entry.baseName();
        if (!QFileInfo(unpacked).isDir() || QFileInfo(unpacked).isSymLink())
            continue;
        const QString target = TargetOf(unpacked);
        const QString targetParent = QFileInfo(target).absolutePath();
        if (!QFileInfo::exists(targetParent))
            QDir().mkpath(targetParent);
        const bool merge = Exists(QFileInfo(target));
        if (!Record(merge ? "M" : "D", unpacked)) {
            m_moveResult = false;
            continue;
        }
        if (merge) {
            if (CopyIntoExistingFolder(unpacked, target)) {
                if (!GoOn())
                    return;
                DeleteDirectory(unpacked, false);
            } else if (!m_interrupted) {
                m_moveResult = false;
            }
            continue;
        }
        if (!GoOn())
            return;
        if (CopyDirectory(unpacked, target, false)) {
            if (!GoOn())
                return;
            DeleteDirectory(unpacked, false);
        } else {
            m_moveResult = false;
        }
    }
}

bool UserSetting_DataDriver::CopyIntoExistingFolder(const QString& source, const QString& target) {
    const QFileInfoList entries = QDir(source).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        const QString destination = target + QLatin1Char('/') + entry.fileName();
        const QFileInfo there(destination);
        if (IsFolderToWalk(entry) && there.isDir() && !there.isSymLink()) {
            // A folder that was there too: only what the copy makes inside it is the move's.
            if (!CopyIntoExistingFolder(entry.absoluteFilePath(), destination))
                return false;
            continue;
        }
        if (Exists(there) || !Record("m", entry.absoluteFilePath()) || !GoOn())
            return false;
        bool made = false;
        if (entry.isDir() && entry.isSymLink())
            made = QFile::link(entry.symLinkTarget(), destination); // a link is not followed
        else if (entry.isDir())
            made = QDir().mkdir(destination) && CopyDirectory(entry.absoluteFilePath(), destination, false);
        else
            made = QFile::copy(entry.absoluteFilePath(), destination);
        if (!made)
            return false;
    }
    return true;
}

int UserSetting_DataDriver::GetTbHelperSwitch() {
    int state = 0;
    LocalStoreDataDriver::Instance()->ThumbFuncOnOffStatus(state, true);
    return state;
}

void UserSetting_DataDriver::SetTbHelperSwitch(int state) {
    LocalStoreDataDriver::Instance()->ThumbFuncOnOffStatus(state, false);
}

int UserSetting_DataDriver::GetDesktopSwitch() {
    int state = 0;
    LocalStoreDataDriver::Instance()->ActiveDesktopOnOffStatus(state, true);
    return state;
}

void UserSetting_DataDriver::SetDesktopSwitch(int state) {
    LocalStoreDataDriver::Instance()->ActiveDesktopOnOffStatus(state, false);
}
