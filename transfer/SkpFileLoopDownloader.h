#pragma once

#include "PicLoopDownLoader.h"

// Downloads model files into the user's download folder, which is read again before every store, so a
// change of the folder applies to the next finished file. This kind takes a model's file address from the
// local catalogue; SkpFileLoopDownloader2 takes it from the caller.
class SkpFileLoopDownloader : public PicLoopDownLoader {
    Q_OBJECT
public:
    explicit SkpFileLoopDownloader(int workers);

    // The target root becomes the current model download folder of the user settings.
    void LoadDownloadDir();

    bool FetchIds(QList<int>& ids) override;
    QString UrlOfId(int id) override;
    void OnSucceeded(int id) override;
    void OnFailed(int id) override;
    void EmitFinished(QString path) override;
    void PrepareTargetDir() override;
    // A model file stops at the model-file limit, never more than the disks of the temporary and the download
    // folder have free.
    qint64 MaxBytesOfUrl(const QString& url) override;

signals:
    void Signal_one_file_download_finished(int id, bool ok);
};
