/*
 * Hands out one shared picture downloader, built under a mutex so that callers arriving together
 * get the same object. The pointer is kept only once creation succeeds.
 */
#include "UtilityDownloadManager.h"
#include "LogWriter.h"
#include "UtilityLoopDownloaderRole.h"
#include "ZB_Stting.h"

#include <QMutexLocker>

UtilityLoopDownloaderRole* UtilityDownloadManager::GetLoopDownloader() {
    QMutexLocker lock(&m_mutex);
    if (!m_loader) {
        const ZB_Stting paths;
        m_loader = UtilityLoopDownloaderRole::Create(paths.tempImagesDir, paths.imagesDir, true, 4, 130);
        if (!m_loader)
            LogWriter::Instance()->Write(
                QStringLiteral("UtilityDownloadManager::GetLoopDownloader: no loop downloader"), 2);
    }
    return m_loader;
}
