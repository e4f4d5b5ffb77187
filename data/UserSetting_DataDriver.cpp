#include "UserSetting_DataDriver.h"
#include "CommonDataDriver.h"
#include "DriveSpaceInfo.h"
#include "FileHelpers.h"
#include "FolderPaths.h"
#include "IF_UiNotifier.h"
#include "LocalStoreDataDriver.h"
#include "Volumes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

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
    m_moveSourceRoot = source;
    m_moveTargetRoot = target;
    m_moveResult = true;
    m_moved.clear();
    MoveFilesRecursively(source);
    MoveArchiveFolders(source);
    if (!m_moveResult)
        PutBackMoved();
    m_moved.clear();
    return m_moveResult;
}

void UserSetting_DataDriver::PutBackMoved() {
    for (auto it = m_moved.crbegin(); it != m_moved.crend(); ++it) {
        const QString& source = it->first;
        const QString& target = it->second;
        QDir().mkpath(QFileInfo(source).absolutePath());
        if (QFileInfo(target).isDir() && !QFileInfo(target).isSymLink()) {
            if (CopyDirectory(target, source, false))
                DeleteDirectory(target, false);
        } else if (QFile::copy(target, source)) {
            QFile::remove(target);
        }
    }
}

QString UserSetting_DataDriver::TargetOf(const QString& path) const {
    return m_moveTargetRoot + path.mid(m_moveSourceRoot.size());
}

void UserSetting_DataDriver::MoveFilesRecursively(const QString& folder) {
    for (const QFileInfo& entry : EntriesOf(folder)) {
        if (IsFolderToWalk(entry)) {
            MoveFilesRecursively(entry.absoluteFilePath());
            continue;
        }
        const QString source = entry.absoluteFilePath();
        const QString target = TargetOf(source);
        const QString targetFolder = QFileInfo(target).absolutePath();
        if (!QFileInfo::exists(targetFolder))
            QDir().mkpath(targetFolder);
        // An existing target is never overwritten: the file then stays where it is.
        if (!QFile::copy(source, target)) {
            m_moveResult = false;
            continue;
        }
        // A file that will not leave is not moved: its copy goes again.
        if (!QFile::remove(source)) {
            QFile::remove(target);
            m_moveResult = false;
            continue;
        }
        m_moved.append({source, target});
    }
}

void UserSetting_DataDriver::MoveArchiveFolders(const QString& folder) {
    for (const QFileInfo& entry : EntriesOf(folder)) {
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
        if (CopyDirectory(unpacked, target, false)) {
            DeleteDirectory(unpacked, false);
            m_moved.append({unpacked, target});
        } else {
            m_moveResult = false;
        }
    }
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
