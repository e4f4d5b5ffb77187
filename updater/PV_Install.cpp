/*
 * Runs the full-installer step from the download to the start of the installer. Start creates the
 * downloader, whose signals drive the rest: progress goes to the bar, and the end code goes to
 * slot_downOver, which unpacks and launches. signal_updata_over follows success and failure alike,
 * so its receiver has to ask IsSucceeded().
 */
#include "PV_Install.h"

#include "DownUrlFile.h"
#include "Down_loading_show.h"
#include "FolderOps.h"
#include "Launcher.h"
#include "UpdateSteps.h"
#include "UpdaterGlobals.h"
#include "UpdaterSettings.h"

#include <QFileInfo>

PV_Install::PV_Install(bool silent) : QWidget(nullptr), m_silent(silent) {}

PV_Install::~PV_Install() {
    // Both are created without a parent, so nothing else deletes them; in a silent run m_progress
    // is null.
    delete m_progress;
    delete m_downloader;
}

bool PV_Install::Start(const QString& url, const QString& md5) {
    if (!m_silent) {
        m_progress = new Down_loading_show;
        m_progress->show();
        m_progress->SetValue(0);
    }
    m_downloader = new DownUrlFile;
    // Connected before DownloadFile, because the download can end inside that call and its end
    // signal would be missed.
    connect(m_downloader, &DownUrlFile::send_message, this, &PV_Install::slot_downOver);
    connect(m_downloader, &DownUrlFile::send_updateDataReadProgress, this, &PV_Install::slot_updateDataReadProgress);
    m_downloader->SetMd5(md5);
    m_downloader->DownloadFile(url);
    return m_downloader->IsFinishedAtOnce();
}

void PV_Install::CloseProgressWindow() {
    delete m_progress;
    m_progress = nullptr;
}

void PV_Install::slot_updateDataReadProgress(qint64 received, qint64 total) {
    const int percent = UpdateSteps::Percent(received, total);
    // A percentage of -1 means the total is unknown; the bar then keeps its last value.
    if (percent >= 0 && m_progress && !m_silent)
        m_progress->SetValue(percent);
}

void PV_Install::slot_downOver(int code) {
    Say(QStringLiteral("下载结束"));
    switch (code) {
    case 1: {
        const QString stamp = UpdateSteps::Stamp();
        const QString archive = m_downloader->GetFilePath();
        const QString unpacked = QFileInfo(archive).path() + QLatin1Char('/') + stamp + QStringLiteral("_zip");
        if (UpdateSteps::Extract(archive, unpacked) == 0) {
            FolderOps::DeleteDirectory(unpacked);
            break;
        }
        const QString installer = unpacked + QLatin1Char('/') + UpdaterSettings::InstallerName();
        const QFileInfo info(installer);
        if (info.isFile() && Launcher::Current()->StartDetached(installer, {QStringLiteral("/VERYSILENT")})) {
            // Success means that the installer process was started, not that it has finished. The
            // unpacked folder is kept because the installer runs from it.
            m_result = true;
        } else {
            // Nothing was installed; the unpacked files are of no further use.
            Say(QStringLiteral("无法启动安装程序") + installer);
            FolderOps::DeleteDirectory(unpacked);
        }
        break;
    }
    case 2:
        Say(QStringLiteral("下载异常（未知）"));
        break;
    case 3:
        Say(QStringLiteral("下载的文件MD5值不对的"));
        break;
    case 4:
        Say(QStringLiteral("下载中断"));
        break;
    default:
        break;
    }
    emit signal_updata_over();
}
