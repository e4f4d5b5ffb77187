/*
 * Tells web addresses from others and passes only web addresses on to OpenUrl. OpenServiceWebLink
 * trims the text, asks IsWebAddress and returns either false or OpenUrl's answer.
 */
#include "ServiceWebLink.h"
#include "LogWriter.h"
#include "ShellHelpers.h"

#include <QUrl>

bool IsWebAddress(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool OpenServiceWebLink(const QString& link, const QString& who) {
    if (link.trimmed().isEmpty())
        return false;
    const QUrl url(link.trimmed(), QUrl::TolerantMode);
    if (!IsWebAddress(url)) {
        // The address itself stays out of the log: it is the service's, and may carry anything.
        LogWriter::Instance()->Write(QStringLiteral("%1: not a web address (scheme \"%2\"), not opened")
                                         .arg(who, url.scheme().toLower().left(16)),
                                     2);
        return false;
    }
    return OpenUrl(url);
}
