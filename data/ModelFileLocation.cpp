#include "ModelFileLocation.h"
#include "Cache_DataDriver.h"
#include "FileUtility.h"
#include "UserSetting_DataDriver.h"

#include <QUrl>

bool ModelFileLocation::DownloadProps(int key, QMap<QString, QString>& props) {
    return Cache_DataDriver::Instance()->GetItemFileProps(key / 100, key % 100, props);
}

QString ModelFileLocation::LocalPath(const QString& url) {
    return LocalPathUnder(UserSetting_DataDriver::Instance()->GetModelDownloadDir(), url);
}

QString ModelFileLocation::LocalPathUnder(const QString& root, const QString& url) {
    // The path part of the address below the root; a service path with ".." never leads out of it.
    return LocalPathUnderRoot(root, RelativePath(url));
}

QString ModelFileLocation::RelativePath(const QString& url) {
    // On the service's own hosts, where the model-file downloader stores the file (UrlRelativePath, which
    // also drops a path the static host may carry); any other address by its path part.
    const QString relative = UrlRelativePath(url);
    if (relative.isEmpty())
        return QString();
    return QUrl(relative).scheme().isEmpty() ? relative : QUrl(url).path();
}
