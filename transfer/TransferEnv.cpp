#include "TransferEnv.h"

#include "PathGlobals.h"

#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QUrl>

namespace TransferEnv {

QString Host(const QString& key) {
    const QByteArray env = qgetenv("KIV_HOST_" + key.toUpper().toLatin1());
    if (!env.isEmpty())
        return QString::fromUtf8(env);
    const QString ini = g_AppDirPath + QStringLiteral("config.ini");
    if (g_AppDirPath.isEmpty() || !QFile::exists(ini))
        return QString();
    QSettings settings(ini, QSettings::IniFormat);
    return settings.value(QStringLiteral("hosts/") + key).toString();
}

QString StaticAltBase() {
    QString base = Host(QStringLiteral("static_alt"));
    while (base.endsWith(QChar(u'/')))
        base.chop(1);
    return base;
}

QString TempImagesDir() { return g_UserDataPath + QStringLiteral("Temp_Images/"); }

QString ImagesDir() { return g_UserDataPath + QStringLiteral("Images/"); }

QString UrlFileName(const QString& url) {
    const QString path = QUrl(url).path();
    return path.mid(path.lastIndexOf(QChar(u'/')) + 1);
}

QString UrlRelativePath(const QString& url) {
    static const QRegularExpression dated(
        QStringLiteral("(/[0-9,a-z,A-Z]{3,13}/[0-9]{4}/[0-9]{2}/[0-9]{2}/.*..{3,4})"));
    static const QRegularExpression datedStatic(
        QStringLiteral("(/[0-9,a-z,A-Z]{3,13}/[0-9]{8}[A-Z]{2}/[0-9]{2}/[0-9]{2}/.*..{3,4})"));
    auto strip = [](QString text, const QString& host) {
        if (!host.isEmpty())
            text.remove(host);
        return text;
    };
    const QString masterImg = Host(QStringLiteral("master_img"));
    const QString images = Host(QStringLiteral("images"));
    QString result;
    if (!masterImg.isEmpty() && url.contains(masterImg)) {
        const QRegularExpressionMatch m = dated.match(url);
        result = m.hasMatch() ? m.captured(1) : strip(url, masterImg);
    } else if (!images.isEmpty() && url.contains(images)) {
        result = strip(url, images);
    } else {
        const QRegularExpressionMatch m = datedStatic.match(url);
        result = m.hasMatch() ? m.captured(1) : strip(url, Host(QStringLiteral("static")));
    }
    int lead = 0;
    while (lead < result.size() && result.at(lead) == QChar(u'/'))
        ++lead;
    result.remove(0, lead);
    result.replace(QStringLiteral("//"), QStringLiteral("/"));
    return result;
}

} // namespace TransferEnv
