/*
 * Finds a model file's cached properties by download key and its local path by address.
 */
#include "ModelFileLocation.h"
#include "Cache_DataDriver.h"
#include "FileUtility.h"
#include "UserSetting_DataDriver.h"

bool ModelFileLocation::DownloadProps(int key, QMap<QString, QString>& props) {
    // Key 12305 splits into model 123 and file type 5.
    return Cache_DataDriver::Instance()->GetItemFileProps(key / 100, key % 100, props);
}

QString ModelFileLocation::LocalPath(const QString& url) {
    return LocalPathOfUrl(UserSetting_DataDriver::Instance()->GetModelDownloadDir(), url);
}
