#pragma once

#include <QMap>
#include <QString>

// Where a model file of the service is kept on this machine: the download folder followed by the address's
// place below the service's host, where the model-file downloader stores it (also when the static host
// carries a path), or by the path part of an address on another host. The transfer history and the page
// manager both place a file by these rules.
class ModelFileLocation {
public:
    // "name" and "url" of the file behind a download key (model id followed by the two-digit file type),
    // from the item cache; false when the item is not cached.
    static bool DownloadProps(int key, QMap<QString, QString>& props);
    // The file of the address under the user's model download folder; empty when the address would lead
    // out of it.
    static QString LocalPath(const QString& url);
    // The same under another root.
    static QString LocalPathUnder(const QString& root, const QString& url);
    // The address's place below any root; empty when it would lead out of it.
    static QString RelativePath(const QString& url);
};
