/*
 * Carries an incremental update from the download to the restart of the client. Start connects the
 * downloader, and slot_downOver does the rest in one call: it waits for the client to end,
 * unpacks, backs up, installs or rolls back, cleans up and restarts. The exits of that slot go
 * through Finish, after m_result and m_keptBackup have their final values, so a receiver of
 * signal_updata_over can read both.
 */
#include "PV_Updata.h"

#include "DownUrlFile.h"
#include "Down_loading_show.h"
#include "FolderOps.h"
#include "Launcher.h"
#include "UpdateSteps.h"
#include "UpdaterGlobals.h"
#include "UpdaterSettings.h"
#include "ZB_ProcessCout.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>

PV_Updata::PV_Updata(bool silent, const QString& nameCode)
    : QWidget(nullptr), m_silent(silent), m_programFileName(ClientFileNameFromCode(nameCode)) {}

PV_Updata::~PV_Updata() {
    delete m_progress;
    delete m_downloader;
}

bool PV_Updata::Start(const QString& url, const QString& md5) {
    if (!m_silent) {
        m_progress = new Down_loading_show;
        m_progress->show();
        m_progress->SetValue(0);
    }
    m_downloader = new DownUrlFile;
    // The slots must be connected first, since the end of the download can be reported inside
    // DownloadFile.
    connect(m_downloader, &DownUrlFile::send_message, this, &PV_Updata::slot_downOver);
    connect(m_downloader, &DownUrlFile::send_updateDataReadProgress, this, &PV_Updata::slot_updateDataReadProgress);
    m_downloader->SetMd5(md5);
    m_downloader->DownloadFile(url);
    return m_downloader->IsFinishedAtOnce();
}

void PV_Updata::CloseProgressWindow() {
    delete m_progress;
    m_progress = nullptr;
}

void PV_Updata::slot_updateDataReadProgress(qint64 received, qint64 total) {
    const int percent = UpdateSteps::Percent(received, total);
    if (percent >= 0 && m_progress && !m_silent)
        m_progress->SetValue(percent);
}

void PV_Updata::Finish() { emit signal_updata_over(); }

// Waits in two stages: polling every 100 ms up to the configured time, about 30 times for 3000 ms,
// then up to ten prompts that each block until closed. The result comes from a fresh count, so a
// client that ended after the tenth prompt still counts as gone.
bool PV_Updata::WaitForClientToEnd() {
    const std::string name = m_programFileName.toStdString();
    // The client usually ends a moment after it has started the updater; give it that moment before asking
    // the user to quit it.
    const int waitMs = UpdaterSettings::ClientExitWaitMs();
    if (GetProcessCount(name) > 0 && waitMs > 0) {
        QElapsedTimer elapsed;
        elapsed.start();
        // A local event loop keeps the progress window painted during the wait, which a plain
        // sleep would not.
        QEventLoop loop;
        QTimer poll;
        poll.setInterval(100);
        connect(&poll, &QTimer::timeout, &loop, [&] {
            if (GetProcessCount(name) < 1 || elapsed.elapsed() >= waitMs)
                loop.quit();
        });
        poll.start();
        loop.exec();
    }
    for (int i = 0; i < 10; ++i) {
        if (GetProcessCount(name) < 1)
            break;
        ShowPrompt(QStringLiteral("更新提示"), QStringLiteral("请先退出%1程序").arg(m_programFileName));
    }
    return GetProcessCount(name) < 1;
}

void PV_Updata::slot_downOver(int code) {
    if (code != 1) {
        Finish();
        return;
    }
    const QString programFolder = QCoreApplication::applicationDirPath();
    const QString stamp = UpdateSteps::Stamp();
    const QString unpacked = programFolder + QLatin1Char('/') + stamp + QStringLiteral("_zip");
    const QString backup = programFolder + QLatin1Char('/') + stamp + QStringLiteral("_old");
    const QString archive = m_downloader->GetFilePath();

    // Made before the user is asked to quit anything: if the program folder cannot be written, the
    // step ends here with nothing changed.
    if (!QFileInfo(backup).exists() && !QDir().mkdir(QDir(backup).absolutePath())) {
        Finish();
        return;
    }

    const QString executable = programFolder + QLatin1Char('/') + m_programFileName;
    // Read before the files are exchanged, to tell later whether the client executable itself was
    // replaced.
    const QDateTime modifiedBefore = QFileInfo(executable).lastModified();

    if (!WaitForClientToEnd()) {
        FolderOps::DeleteDirectory(backup);
        Finish();
        return;
    }

    const int extracted = UpdateSteps::Extract(archive, unpacked);
    // No installed entry has been moved yet, so dropping the two work folders is enough.
    if (extracted == 0) {
        FolderOps::DeleteDirectory(unpacked);
        FolderOps::DeleteDirectory(backup);
        Finish();
        return;
    }

    bool copied = false;
    bool restored = true;
    if (FolderOps::BackupReplacedItems(programFolder, unpacked, backup)) {
        if (FolderOps::InstallFrom(unpacked, programFolder))
            copied = true;
        else
            restored = FolderOps::RestoreFrom(backup, programFolder, unpacked);
    } else {
        // The empty name says that nothing was installed. Given the unpacked folder, RestoreFrom
        // would take originals not yet backed up for added entries and delete them.
        restored = FolderOps::RestoreFrom(backup, programFolder, QString());
    }

    // Not earlier, because RestoreFrom reads the names of the added entries from this folder.
    FolderOps::DeleteDirectory(unpacked);
    if (restored) {
        FolderOps::DeleteDirectory(backup);
    } else {
        // The back-up holds the only copy of what could not be put back.
        m_keptBackup = backup;
        Say(QStringLiteral("恢复失败，备份保留在：") + backup);
    }

    if (!copied) {
        Finish();
        return;
    }

    // Set before the restart: a client that cannot be started is only reported, and the update
    // still counts as done.
    m_result = true;
    const QDateTime modifiedAfter = QFileInfo(executable).lastModified();
    Say(QString::number(extracted));

    const bool replaced = modifiedAfter != modifiedBefore;
    QStringList arguments;
    // Only a visible run that changed the executable's time starts the client without the
    // argument. A patch without the executable leaves the time as it was, so "/autoStart" is
    // passed.
    if (!replaced || m_silent)
        arguments << QStringLiteral("/autoStart");
    if (!Launcher::Current()->StartDetached(executable, arguments))
        Say(QStringLiteral("无法启动") + executable);
    Finish();
}
