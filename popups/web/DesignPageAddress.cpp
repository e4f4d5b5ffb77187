/*
 * Builds the addresses and headers for signed-in design-site pages and decides which links belong
 * to that site. The functions keep no state, and the redirect, the origin and the link check start
 * from the same DesignBase, so they agree on the site.
 */
#include "DesignPageAddress.h"
#include "AccountSession.h"
#include "EndpointConstants.h"

namespace DesignPageAddress {

QString DesignBase() {
    return QString::fromStdString(URL_DESIGN_SITE);
}

QUrl DesignOrigin() {
    return QUrl(DesignBase()).adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment |
                                       QUrl::RemoveUserInfo);
}

QUrl RedirectTo(const QString& innerAddress) {
    // An inner address ending in "x?a=1&b=2" travels as "x%3Fa%3D1%26b%3D2" and stays one value.
    const QByteArray inner = QUrl::toPercentEncoding(innerAddress, QByteArrayLiteral(":/"));
    return QUrl::fromEncoded(DesignBase().toUtf8() + "login/redirect?url=" + inner, QUrl::StrictMode);
}

QUrl RedirectToPath(const QString& path) {
    return RedirectTo(DesignBase() + path);
}

bool IsWebAddress(const QUrl& address) {
    const QString scheme = address.scheme().toLower();
    return address.isValid() && !address.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool IsDesignSiteLink(const QUrl& link) {
    if (!IsWebAddress(link))
        return false;
    const QString designHost = QUrl(DesignBase()).host();
    return !designHost.isEmpty() && link.host().compare(designHost, Qt::CaseInsensitive) == 0;
}

IF_WebPages::Headers SignedInHeaders(quint64 session) {
    const QString token = AccountSession::TokenOf(session);
    // Without a token the load carries no Authorization header at all, rather than an empty one.
    if (token.isEmpty())
        return {};
    return {{QByteArrayLiteral("Authorization"), "Token  " + token.toLocal8Bit()}};
}

} // namespace DesignPageAddress
