#pragma once

#include "IF_WebPages.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QWebEngineUrlRequestInterceptor>

// The origins of the service a view shows, and the headers that go to them only.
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

    // Adds the headers to a request of the main frame to an own origin; any other request goes out without
    // them.
    void interceptRequest(QWebEngineUrlRequestInfo& info) override;

private:
    QList<QUrl> m_origins;
    QSet<QString> m_originKeys;
    IF_WebPages::Headers m_headers;
    QString m_loadOrigin;
};
