#pragma once

#include "PicLoopDownLoader.h"

// Downloads texture thumbnails: the address of an id and its loaded mark live in the local catalogue.
class TexturePicLoopDownloader : public PicLoopDownLoader {
    Q_OBJECT
public:
    explicit TexturePicLoopDownloader(int workers);

    bool FetchIds(QList<int>& ids) override;
    QString UrlOfId(int id) override;
    void OnSucceeded(int id) override;
    void OnFailed(int id) override;
    void EmitFinished(QString path) override;

signals:
    void Signal_one_pic_download_finished(QString path);
};
