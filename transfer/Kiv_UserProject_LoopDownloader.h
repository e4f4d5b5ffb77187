#pragma once

#include "ModelPicLoopDownloader.h"
#include "ProjectFileEntry.h"

#include <QMap>
#include <QString>

// Downloads one set of team-project files (a project's default files with their pictures, or one component
// file) into a target folder with a single worker, as one folder transfer of the transfer history. Each
// address lands at its entry's relative path under the target root. Once nothing is pending, after a stored
// file or a failed one, the set ends: a tip under the tasks title, the project's downloading mark cleared,
// and the downloader releases itself. Made with new by the project driver and owned by nobody.
class Kiv_UserProject_LoopDownloader : public ModelPicLoopDownloader {
    Q_OBJECT
public:
    // flag has no effect. The temporary folder is created when missing; the timer runs from here on.
    Kiv_UserProject_LoopDownloader(const QString& tempDir, const QString& targetRoot, bool flag, int workers,
                                   int timeoutSeconds);

    void SetFolderInfo(const QString& title, int projectId);
    // Takes over the set, queues every file (each in front of the ones before it) and records the folder
    // transfer. An empty set is not recorded and ends on a later turn of the event loop, after the caller
    // has marked the project as downloading.
    void AddFolderFiles(const QMap<QString, ProjectFileEntry>& files);
    QString GetFolderTitle() const { return folderTitle; }
    int GetProjectId() const { return projectId; }

    QString RelativePathOfUrl(QString url) override;
    void PrepareTargetDir() override;
    // A file stops once it passes the size the project's record gives it (none given: the model-file limit),
    // and never takes more than the disks have free; a picture stops at a picture's limit.
    qint64 MaxBytesOfUrl(const QString& url) override;

public slots:
    // Connected by the driver to the downloader's own Signal_one_pic_download_finished.
    void slot_one_thing_download_finished(QString path);

private:
    void EndIfNothingPending();
    // The end of the set, once: the tip (unless tip is false), the mark cleared, the downloader released.
    void EndSet(bool tip);

    QMap<QString, ProjectFileEntry> files;
    QString folderTitle;
    int projectId = 0;
    bool ended = false;
};
