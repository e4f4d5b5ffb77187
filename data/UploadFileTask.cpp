/*
 * Builds an upload task and derives a show item from it.
 */
#include "UploadFileTask.h"

UploadFileTask::UploadFileTask(int albumId, const QString& name, const QString& filePath, const QString& md5,
                               int fileType)
    : albumId(albumId), name(name), filePath(filePath), md5(md5), fileType(fileType) {}

ShowItemDataModel UploadFileTask::ToShowItemDataModel() const {
    // The flag alone decides: SetModel does not raise it, so SetHasModel(true) is needed too.
    if (hasModel)
        return model;
    ShowItemDataModel tile;
    tile.SetId(-1);
    tile.SetThumbUrl(thumbPath);
    tile.SetSkpFile(filePath);
    tile.SetMd5Text(md5);
    return tile;
}
