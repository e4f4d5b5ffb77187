#pragma once

#include <QString>

class QLabel;
class QObject;
class UtilityLoopDownloader;

// The pictures of the task tiles and of the component page: service pictures are kept in the head-image
// folder's "tasks/" under their file names and fetched once by a downloader of the tile's own.
namespace TaskPictures {

// The picture's address: as it stands when it already holds the upload folder's address, else below it.
QString Url(const QString& picture);
// The head-image folder's "tasks/".
QString CacheFolder();
// Where the picture of the address is kept; empty when the address names no file.
QString LocalPath(const QString& url);

// Shows the picture in the label at 128 x 128: grey for an empty picture, the kept copy when there is one,
// else grey while a new downloader owned by owner fetches it into the cache folder. Returns that downloader
// (its Signal_one_pic_download_finished(QString) brings the stored file), or null when none was started.
UtilityLoopDownloader* Show(QLabel* label, const QString& picture, QObject* owner);
// Shows a stored picture file at 128 x 128 instead of the grey.
void ShowFile(QLabel* label, const QString& file);
bool IsGrey(const QLabel* label);

} // namespace TaskPictures
