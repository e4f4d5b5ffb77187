#pragma once

#include "IF_WebPages.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QWebEngineUrlRequestInterceptor>

// The origins of the service a view shows, and the headers that go to them only.
//
// The headers go on a request for the page itself to an own origin when two things hold. The navigation was
// started by the client (a load or reload of its own: no page is its initiator) or by a page of an own
// origin; and every address on its way so far was an own one, which the view's page tells through
// NoteNavigation. So a link, form or script of any other page that sends the view to an own origin, and a
// redirect from elsewhere back to one, goes without them, and the page it reaches is not signed in.
class OwnOrigins : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT
public:
    explicit OwnOrigins(QObject* parent);

    // "scheme://host:port" of an http or https address with a host, the port always written; "" for any
    // other address.
    static QString Of(const QUrl& url);

    void SetOrigins(const QList<QUrl>& origins);
    bool HasOrigins() const { return !m_origins.isEmpty(); }
    bool IsOwn(const QUrl& url) const;
    // Greasemonkey-style "@include" lines for a page script that runs on the own origins only, and the
    // origins as the page's location.origin writes them.
    QStringList IncludePatterns() const;
    QStringList PageOrigins() const;

    // The headers of the view's last load; load is its address, whose origin gets them while the view has
    // no origins of its own.
    void SetHeaders(const IF_WebPages::Headers& headers, const QUrl& load);
    bool HasHeaders() const { return !m_headers.isEmpty(); }

    // A navigation of the main frame that the view's page lets go on, before its request leaves: a new one,
    // or a redirect (the server's, or one a page makes while it loads) from the address before.
    void NoteNavigation(const QUrl& from, const QUrl& to, bool redirect);

    // Adds the headers to a request of the main frame to an own origin that may have them (see above); any
    // other request goes out without them.
    void interceptRequest(QWebEngineUrlRequestInfo& info) override;

private:
    // Whether the client or a page of an own origin started the navigation the request belongs to.
    bool StartedByOwn(const QWebEngineUrlRequestInfo& info) const;

    QList<QUrl> m_origins;
    QSet<QString> m_originKeys;
    IF_WebPages::Headers m_headers;
    QString m_loadOrigin;
    // Whether every address of the latest navigation so far was an own one.
    bool m_wayOwn = false;
    // The addresses of the latest navigation and whether each was reached by an own way; a request for an
    // address not among them gets no headers.
    QHash<QUrl, bool> m_steps;
};
