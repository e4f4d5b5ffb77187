/*
 * Supplies the picture loop from the local catalogue: FetchIds asks for textures that lack a
 * thumbnail, UrlOfId reads the address of one, and OnSucceeded marks it as loaded.
 */
#include "TexturePicLoopDownloader.h"
#include "LocalStoreDataDriver.h"
#include "LogWriter.h"

#include <list>

TexturePicLoopDownloader::TexturePicLoopDownloader(int workers) : PicLoopDownLoader(workers) {}

bool TexturePicLoopDownloader::FetchIds(QList<int>& ids) {
    std::list<int> found;
    const bool ok = LocalStoreDataDriver::Instance()->GetTextureIdsWithoutThumb(found, 5);
    // Ids are added behind those already in the list, and whatever was found is added even when
    // the catalogue call returns false.
    for (int id : found)
        ids.append(id);
    return ok;
}

QString TexturePicLoopDownloader::UrlOfId(int id) {
    // Stays empty, and is returned so, when the catalogue call puts nothing into it.
    QString thumb;
    LocalStoreDataDriver::Instance()->GetTextureThumb(id, thumb);
    return thumb;
}

void TexturePicLoopDownloader::OnSucceeded(int id) {
    LocalStoreDataDriver::Instance()->SetTextureThumbLoaded(id);
}

void TexturePicLoopDownloader::OnFailed(int id) {
    // The texture stays marked as not loaded in the catalogue.
    LogWriter::Instance()->Write(QStringLiteral("TexturePicLoopDownloader下载失败：_id=%1").arg(id), 1);
}

void TexturePicLoopDownloader::EmitFinished(QString path) {
    emit Signal_one_pic_download_finished(path);
}
