#pragma once

#include "VoskMibSingleton.h"

#include <QMutex>

class UtilityLoopDownloaderRole;

// Owner of the one shared picture loop downloader of the client ("Temp_Images/" into "Images/" of the data
// folder, dated paths, 4 workers, 130 s). Created on first use and never deleted.
class UtilityDownloadManager : public VoskMibSingleton<UtilityDownloadManager> {
public:
    // Null (with a log line) while no downloader factory is registered; a later call tries again.
    UtilityLoopDownloaderRole* GetLoopDownloader();

private:
    friend class VoskMibSingleton<UtilityDownloadManager>;
    UtilityDownloadManager() = default;

    QMutex m_mutex;
    UtilityLoopDownloaderRole* m_loader = nullptr;
};
