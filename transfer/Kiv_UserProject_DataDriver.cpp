// The driver's life, its helpers and the my_tasks rows of the local store.
#include "Kiv_UserProject_DataDriver.h"
#include "CallExecutor.h"
#include "Kiv_UserProject_LoopDownloader.h"
#include "LocalStoreDataDriver.h"
#include "LogWriter.h"
#include "Login_DataDriver.h"

#include <QFileSystemWatcher>

// Both executors are set in the initialiser list, before the body starts the notice watcher, so a
// change of the notice file always finds its worker in place.
Kiv_UserProject_DataDriver::Kiv_UserProject_DataDriver()
    : m_componentUploads(CallExecutor::Ordered(QStringLiteral("ComponentUploads"))),
      m_noticeWorker(CallExecutor::Ordered(QStringLiteral("ProjectNotices"))) {
    InitNoticeWatcher();
}

Kiv_UserProject_DataDriver::~Kiv_UserProject_DataDriver() {
    // deleteLater leaves the deletion to the event loop of the watcher's own thread, so a watcher
    // still delivering a signal is not destroyed under it. The two executors are left alone, since
    // they are never deleted.
    if (m_noticeWatcher)
        m_noticeWatcher->deleteLater();
}

QString Kiv_UserProject_DataDriver::Token() {
    return Login_DataDriver::Instance()->GetToken();
}

void Kiv_UserProject_DataDriver::Log(const QString& text, int level) {
    LogWriter::Instance()->Write(text, level);
}

bool Kiv_UserProject_DataDriver::SaveUploadingProject(int projectId, const QString& title,
                                                      const QString& localPath) {
    return LocalStoreDataDriver::Instance()->MyTasks_SaveUploadingProject(projectId, title, localPath);
}

bool Kiv_UserProject_DataDriver::CancelUploadingProject(const QString& title) {
    return LocalStoreDataDriver::Instance()->MyTasks_CancelUploadingProject(title);
}

bool Kiv_UserProject_DataDriver::UpdateUploadingProjectStatus(const QString& title, int isFail) {
    return LocalStoreDataDriver::Instance()->MyTasks_UpdateUploadingProjectStatus(title, isFail);
}

bool Kiv_UserProject_DataDriver::GetProjectDownloadLocalPath(int projectId, QString* localPath) {
    QString path;
    const bool ok =
        LocalStoreDataDriver::Instance()->MyTasks_GetProjectDownLoadLocalPathById(projectId, path);
    // Written even when the store read failed, so a caller must check the result before it trusts
    // the path. True with an empty path means that the project has no download row.
    if (localPath)
        *localPath = path;
    return ok;
}

bool Kiv_UserProject_DataDriver::SaveDownloadedProject(int projectId, const QString& title,
                                                       const QString& localPath) {
    return LocalStoreDataDriver::Instance()->MyTasks_SaveDownloadedProject(projectId, title, localPath);
}

void RegisterUserProjectDriver() {
    // A function is handed over instead of the instance, so this line does not itself call
    // Instance(), whose first call constructs the driver and with it the notice watcher.
    SkPluginProjectRole::RegisterProvider(
        []() -> SkPluginProjectRole* { return Kiv_UserProject_DataDriver::Instance(); });
}
