#pragma once

#include <QMap>
#include <QString>

// Where a model file of the service is kept on this machine: the file of its address below the user's model
// download folder (LocalPathOfUrl), where the model-file downloader stores it. The transfer history and the
// page manager both place a file by it.
class ModelFileLocation {
public:
    // "name" and "url" of the file behind a download key (model id followed by the two-digit file type),
    // from the item cache; false when the item is not cached.
    static bool DownloadProps(int key, QMap<QString, QString>& props);
    // The file of the address under the user's model download folder; empty when the address would lead
    // out of it.
    static QString LocalPath(const QString& url);
};
