#pragma once

#include "IF_WebPages.h"

#include <QString>
#include <QUrl>

// How the web popups reach pages of the design site: always through the site's sign-in redirect
// ("login/redirect?url=" behind the design base D), which opens the inner address for the user whose token
// travels in the request's "Authorization" header.
namespace DesignPageAddress {

// The design base D, ending in "/".
QString DesignBase();
// The origin (scheme, host, port) of D: the only one whose pages get the signed-in user's token and reach
// their popup.
QUrl DesignOrigin();
// D + "login/redirect?url=" + the inner address as one query value: percent-encoded except ":" and "/",
// so an ordinary address travels byte for byte and no address can add parameters of its own to the
// redirect.
QUrl RedirectTo(const QString& innerAddress);
// The redirect to the design page at path: the inner address is D + path, written as given ("/pay/x" keeps
// its doubled slash after D).
QUrl RedirectToPath(const QString& path);
// Whether the address is a web page with a host (http or https): the only addresses from the service or from
// a remote page that the client loads or hands to the browser.
bool IsWebAddress(const QUrl& address);
// Whether a clicked link may be re-opened signed in: an http or https address whose host is the design
// site's own host. Any other link, also one naming the design host somewhere else in its text, is not.
bool IsDesignSiteLink(const QUrl& link);
// The headers of a signed-in load for the account session of that serial: "Authorization: Token  <token>"
// (two blanks) with the session's token while the session lasts, and none once it has ended or for no
// session, whoever is signed in meanwhile.
IF_WebPages::Headers SignedInHeaders(quint64 session);

} // namespace DesignPageAddress
