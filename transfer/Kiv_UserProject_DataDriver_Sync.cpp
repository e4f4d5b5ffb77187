// Project downloads: a project's local folder kept in step with the default file of every component, and
// one component file saved into a folder the user picks.
//
// File names come from the service's titles and addresses, so each title becomes one safe name segment and
// each suffix a plain one, and every target is checked to stay under the chosen folder.
#include "Kiv_UserProject_DataDriver.h"
#include "EndpointConstants.h"
#include "FileUtility.h"
#include "IF_FileChooser.h"
#include "IF_UiNotifier.h"
#include "Kiv_UserProject_LoopDownloader.h"
#include "LogWriter.h"
#include "Md5.h"
#include "ProjectFileNames.h"
#include "ZB_Stting.h"

#include <QDir>

namespace {

constexpr int kWorkers = 1;
constexpr int kTimeoutSeconds = 130;

// A folder the user picks, with "/" separators and a final "/"; empty when cancelled. The dialogs start
// in the home folder.
QString ChooseTargetFolder(const QString& caption) {
    IF_FileChooser* chooser = IF_FileChooser::Registered();
    QString folder = chooser ? chooser->ChooseFolder(caption, QDir::homePath()) : QString();
    if (folder.isEmpty())
        return QString();
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

QString UploadAddress(const QString& relative) {
    return QString::fromStdString(URL_CLIENT_UPLOAD) + relative;
}

bool IsMain(const UserProjectRecord& component) {
    return component.GetItemList().value(QStringLiteral("is_main")).toInt() == 1;
}

// Puts an address into the set under base (a path relative to the root, without suffix) with the
// address's suffix; an address without a plain suffix, or a path that would leave the root, is left out.
void AddToSet(const QString& root, const QString& base, const QString& address, qint64 size, bool picture,
              QMap<QString, ProjectFileEntry>& set) {
    const QString suffix = ProjectFileNames::SafeSuffix(address);
    const QString relative = base + QLatin1Char('.') + suffix;
    if (suffix.isEmpty() || LocalPathUnderRoot(root, relative).isEmpty()) {
        LogWriter::Instance()->Write(
            QStringLiteral("@Kiv_UserProject_DataDriver:refused file name:") + address, 2);
        return;
    }
    set.insert(address, {relative, size, picture});
}

// A SketchUp file record (its size 0 when the record has none) and its picture.
void AddFileWithPicture(const QString& root, const QString& base, const UserProjectRecord& file,
                        QMap<QString, ProjectFileEntry>& set) {
    const QMap<QString, QString> items = file.GetItemList();
    AddToSet(root, base, UploadAddress(items.value(QStringLiteral("skp_file"))),
             items.value(QStringLiteral("size")).toLongLong(), false, set);
    AddToSet(root, base, UploadAddress(items.value(QStringLiteral("skp_pic"))), 0, true, set);
}

} // namespace

void Kiv_UserProject_DataDriver::StartFolderDownload(const QString& targetRoot, const QString& title,
                                                     int projectId,
                                                     const QMap<QString, ProjectFileEntry>& files) {
    const ZB_Stting setting;
    auto* downloader = new Kiv_UserProject_LoopDownloader(setting.imagesDir + QStringLiteral("tmp/"),
                                                          targetRoot, false, kWorkers, kTimeoutSeconds);
    connect(downloader, &ModelPicLoopDownloader::Signal_one_pic_download_finished, downloader,
            &Kiv_UserProject_LoopDownloader::slot_one_thing_download_finished);
    downloader->SetFolderInfo(title, projectId);
    downloader->AddFolderFiles(files);
    downloader->WakeUp();
}

bool Kiv_UserProject_DataDriver::DownloadingProjectToLocal(int projectId) {
    const QString root = ProjectDownloadRoot(projectId);
    if (root.isEmpty())
        return false;
    ApiGetProject(projectId); // on failure the tree fetched earlier, if any, serves
    return StartProjectDownload(projectId, root);
}

QString Kiv_UserProject_DataDriver::ProjectDownloadRoot(int projectId) {
    QString root;
    if (!GetProjectDownloadLocalPath(projectId, &root)) {
        Log(QStringLiteral("@Kiv_UserProject_DataDriver::DownloadingProjectToLocal:read_sql_data_error"), 2);
        return QString();
    }
    if (root.isEmpty() || !QDir(root).exists())
        return ChooseTargetFolder(QStringLiteral("选择下载目录:"));
    if (!root.endsWith(QLatin1Char('/')))
        root += QLatin1Char('/');
    return root;
}

bool Kiv_UserProject_DataDriver::StartProjectDownload(int projectId, const QString& root) {
    UserProjectRecord project;
    UpdateProjectRecord(projectId, &project);
    const QMap<int, UserProjectRecord> components = project.GetComponents();

    QString mainFolder;
    for (const UserProjectRecord& component : components)
        if (IsMain(component)) {
            mainFolder = ProjectFileNames::SafeSegment(component.GetName(), component.GetId());
            break;
        }

    QMap<QString, ProjectFileEntry> set;
    for (const UserProjectRecord& component : components) {
        const QString title = ProjectFileNames::SafeSegment(component.GetName(), component.GetId());
        const bool underMain = component.GetItemList().value(QStringLiteral("is_main")).toInt() == 0;
        // Without a main component the others lie at the top of the folder.
        const QString folder =
            underMain && !mainFolder.isEmpty() ? mainFolder + QLatin1Char('/') + title : title;
        const QMap<int, UserProjectRecord> files = component.GetComponents();
        for (const UserProjectRecord& file : files) {
            const QMap<QString, QString> items = file.GetItemList();
            if (items.value(QStringLiteral("is_default")).toInt() != 1)
                continue;
            const QString address = UploadAddress(items.value(QStringLiteral("skp_file")));
            const QString localPath =
                root + folder + QLatin1Char('.') + ProjectFileNames::SafeSuffix(address);
            const QString md5 = items.value(QStringLiteral("md5"));
            const QString size = items.value(QStringLiteral("size"));
            if (IsSameFile(localPath, md5, size)) {
                Log(QStringLiteral("文件一致：%1,%2,%3").arg(localPath, md5, size), 0);
                continue;
            }
            AddFileWithPicture(root, folder, file, set);
            break;
        }
    }

    const QString name = project.GetName();
    UiNotify::ShowTaskTip(name + QStringLiteral(" 项目开始同步"));
    if (set.isEmpty())
        UiNotify::ShowTaskTip(name + QStringLiteral(" 项目完成同步"));
    StartFolderDownload(root, QStringLiteral("项目:") + name, projectId, set);
    return SaveDownloadedProject(projectId, name, root);
}

bool Kiv_UserProject_DataDriver::DownloadComponentToLocal(int projectId, int componentId, int fileId) {
    const QString root = ChooseTargetFolder(QStringLiteral("选择另存的目录:"));
    if (root.isEmpty())
        return false;
    UserProjectRecord project;
    UpdateProjectRecord(projectId, &project);
    const UserProjectRecord component = project.GetComponents().value(componentId);
    const UserProjectRecord file = component.GetComponents().value(fileId);
    const QString name = ProjectFileNames::SafeSegment(component.GetName(), componentId);

    // Always downloaded, also over an identical copy.
    QMap<QString, ProjectFileEntry> set;
    AddFileWithPicture(root, name, file, set);
    UiNotify::ShowTaskTip(QStringLiteral("组件:") + name + QStringLiteral(",开始下载"));
    StartFolderDownload(root, QStringLiteral("组件:") + name + QStringLiteral(",下载"), 0, set);
    return true;
}

void Kiv_UserProject_DataDriver::Slot_tasks_file_loaded(QString path) {
    // Nothing sets the member or connects this slot: each downloader ends its own set.
    if (m_projectDownloader)
        m_projectDownloader->slot_one_thing_download_finished(path);
}
