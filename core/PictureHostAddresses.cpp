#include "PictureHostAddresses.h"

#include "PathGlobals.h"

#include <QSettings>
#include <QString>

// Until the shared endpoint constants take over, the hosts are read the same way they will be: the
// environment variable KIV_HOST_<KEY> first, then the key of the [hosts] group of "config.ini" in the
// application folder.
namespace {

QString Host(const char* key) {
    const QString fromEnvironment = qEnvironmentVariable((QByteArray("KIV_HOST_") + key).constData());
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    if (g_AppDirPath.isEmpty())
        return QString();
    QSettings config(g_AppDirPath + QStringLiteral("config.ini"), QSettings::IniFormat);
    return config.value(QStringLiteral("hosts/") + QLatin1String(key)).toString();
}

} // namespace

namespace PictureHostAddresses {

QString Static() { return Host("STATIC"); }
QString Images() { return Host("IMAGES"); }
QString MasterImage() { return Host("MASTER_IMG"); }
QString ClientUpload() { return Static() + QStringLiteral("/client/upload/"); }

} // namespace PictureHostAddresses
