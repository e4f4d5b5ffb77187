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
    return LocalPathUnderRoot(root, QUrl(url).path());
}
