#pragma once

#include <QMap>
#include <QString>

struct AlbumJson;

// The service calls the album head and tiles make, each between the page manager's loading signals.
namespace AlbumEdits {

// Removes the model from the album (entry id 0: nothing happens, false) and tips "模型收藏删除成功" or
// "模型收藏删除失败".
bool RemoveModel(int albumEntryId, int modelId);
// Sends the fields of the album; on success *shown holds the reply's album.
bool Modify(int albumId, const QMap<QString, QString>& fields, AlbumJson* shown);

} // namespace AlbumEdits
