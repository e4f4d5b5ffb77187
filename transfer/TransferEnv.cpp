/*
 * Gives the transfer code its static host, its picture folders and the names derived from picture
 * addresses. The folders are read from the global data path at each call and joined without a
 * separator, so that path must already end in "/".
 */
#include "TransferEnv.h"

#include "EndpointConstants.h"
#include "PathGlobals.h"

#include <QRegularExpression>
#include <QUrl>

namespace TransferEnv {

QString StaticAltBase() {
    return QString::fromStdString(URL_STATIC_ALT);
}

QString TempImagesDir() {
    return g_UserDataPath + QStringLiteral("Temp_Images/");
}

QString ImagesDir() {
    return g_UserDataPath + QStringLiteral("Images/");
}

QString UrlFileName(const QString& url) {
    const QString path = QUrl(url).path();
    return path.mid(path.lastIndexOf(QChar(u'/')) + 1);
}

QString UrlRelativePath(const QString& url) {
    // Captures from the folder before the date onwards: "/abc/2020/01/02/p.png" is kept and
    // everything ahead of it dropped.
    static const QRegularExpression dated(
        QStringLiteral("(/[0-9,a-z,A-Z]{3,13}/[0-9]{4}/[0-9]{2}/[0-9]{2}/.*..{3,4})"));
    // Here the second folder is eight digits and two capitals, as in
    // "/abc/20200102AB/03/04/p.png".
    static const QRegularExpression datedStatic(
        QStringLiteral("(/[0-9,a-z,A-Z]{3,13}/[0-9]{8}[A-Z]{2}/[0-9]{2}/[0-9]{2}/.*..{3,4})"));
    auto strip = [](QString text, const QString& host) {
        if (!host.isEmpty())
            text.remove(host);
        return text;
    };
    const QString masterImg = QString::fromStdString(URL_MASTER_IMG);
    const QString images = QString::fromStdString(URL_IMAGES);
    QString result;
    // An empty host text is contained in every address, so without the emptiness check an unset
    // host would claim them all.
    if (!masterImg.isEmpty() && url.contains(masterImg)) {
        const QRegularExpressionMatch m = dated.match(url);
        result = m.hasMatch() ? m.captured(1) : strip(url, masterImg);
    } else if (!images.isEmpty() && url.contains(images)) {
        result = strip(url, images);
    } else {
        const QRegularExpressionMatch m = datedStatic.match(url);
        result = m.hasMatch() ? m.captured(1) : strip(url, QString::fromStdString(URL_STATIC));
    }
    // Leading slashes go so that the result can be appended to a folder: "//a//b.png" becomes
    // "a//b.png" here and "a/b.png" after the replacement.
    int lead = 0;
    while (lead < result.size() && result.at(lead) == QChar(u'/'))
        ++lead;
    result.remove(0, lead);
    result.replace(QStringLiteral("//"), QStringLiteral("/"));
    return result;
}

} // namespace TransferEnv
