/*
 * Feeds the caller's folders and naming choice into the inherited download loop, and registers a
 * factory through which the role hands out such downloaders.
 */
#include "UtilityLoopDownloader.h"
#include "FileUtility.h"

namespace {
QString WithSlash(const QString& folder) {
    // "/tmp/a" becomes "/tmp/a/"; an empty folder stays empty, as a lone slash would name the
    // root.
    return folder.isEmpty() || folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}
} // namespace

UtilityLoopDownloader::UtilityLoopDownloader(const QString& tempDir, const QString& targetRoot,
                                             bool datedPath, int workers, int timeoutSeconds)
    : ModelPicLoopDownloader(workers), datedPath(datedPath) {
    // The parameter hides the inherited member, hence this->. Both folders are set before Init.
    this->tempDir = WithSlash(tempDir);
    this->targetRoot = WithSlash(targetRoot);
    Init(timeoutSeconds);
}

bool UtilityLoopDownloader::AddTaskWithUrl(int id, const QString& url, bool toFront) {
    const bool added = ModelPicLoopDownloader::AddTaskWithUrl(id, url, toFront);
    // Woken only once the task is queued; a refused one leaves the delay alone.
    if (added)
        WakeUp();
    return added;
}

QString UtilityLoopDownloader::RelativePathOfUrl(QString url) {
    return datedPath ? UrlRelativePath(url) : UrlFileName(url);
}

void UtilityLoopDownloader::RegisterRole() {
    UtilityLoopDownloaderRole::RegisterFactory([](const QString& tempFolder, const QString& targetFolder,
                                                  bool datedPaths, int workers, int timeoutSeconds) {
        // Each call builds a new, parentless object that nothing here keeps or deletes.
        return new UtilityLoopDownloader(tempFolder, targetFolder, datedPaths, workers, timeoutSeconds);
    });
}
