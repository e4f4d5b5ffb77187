#pragma once

#include <QMap>
#include <QString>

#include <functional>

class QObject;
struct AlbumJson;

// The service calls the album head and tiles make, each between the page manager's loading signals.
namespace AlbumEdits {

// Removes the model from the album on a worker thread, so the GUI thread never waits for the service
// (entry id 0: nothing happens); back on the GUI thread, unless the receiver is gone by then, tips
// "模型收藏删除成功" or "模型收藏删除失败" and hands the outcome to done(ok). GUI thread.
void RemoveModel(QObject* receiver, int albumEntryId, int modelId, std::function<void(bool)> done);
// Deletes the album on a worker thread under the loading mask; back on the GUI thread, unless the receiver
// is gone by then, tips "相册删除成功" or "相册删除失败" and calls done(). GUI thread.
void DeleteAlbum(QObject* receiver, int albumId, std::function<void()> done);
// Sends the fields of the album on a worker thread under the loading mask; back on the GUI thread, unless
// the receiver is gone by then, hands done(ok, album) the reply's album (ok: the service took the fields and
// its reply holds an album). GUI thread.
void Modify(QObject* receiver, int albumId, const QMap<QString, QString>& fields,
            std::function<void(bool, const AlbumJson&)> done);

} // namespace AlbumEdits
