#pragma once

#include <QString>

class QUrl;

// An http or https address with a host: the only kind of address from the service that the client hands to
// the browser or fetches pictures from.
bool IsWebAddress(const QUrl& url);

// Opens an address that came from the service (a news link, a pushed message's link) in the desktop's
// browser, but only a web address (http or https): a "file:" address or a custom scheme would have the
// desktop open local files or start programs, so anything else is logged as a warning and left alone. An
// empty address is skipped without a word. True when the address went to the browser.
bool OpenServiceWebLink(const QString& link, const QString& who);
