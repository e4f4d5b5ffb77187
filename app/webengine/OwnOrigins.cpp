#include "OwnOrigins.h"

namespace {

// The addresses of one navigation kept at most: the engine follows 20 redirects at most, and a page that
// reloads itself by script adds one each time.
const int kMaxSteps = 32;

QUrl StepKey(const QUrl& url) {
    return url.adjusted(QUrl::RemoveFragment);
}

} // namespace

OwnOrigins::OwnOrigins(QObject* parent) : QWebEngineUrlRequestInterceptor(parent) {}

QString OwnOrigins::Of(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    const QString host = url.host().toLower();
    if (!url.isValid() || host.isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return QString();
    const int port = url.port(scheme == QLatin1String("https") ? 443 : 80);
    return scheme + QStringLiteral("://") + host + QLatin1Char(':') + QString::number(port);
}

void OwnOrigins::SetOrigins(const QList<QUrl>& origins) {
    m_origins.clear();
    m_originKeys.clear();
    for (const QUrl& origin : origins) {
        const QString key = Of(origin);
        if (key.isEmpty() || m_originKeys.contains(key))
            continue;
        m_originKeys.insert(key);
        QUrl bare;
        bare.setScheme(origin.scheme().toLower());
        bare.setHost(origin.host().toLower());
        const int defaultPort = bare.scheme() == QLatin1String("https") ? 443 : 80;
        bare.setPort(origin.port() == defaultPort ? -1 : origin.port());
        m_origins << bare;
    }
}

bool OwnOrigins::IsOwn(const QUrl& url) const {
    const QString key = Of(url);
    if (key.isEmpty())
        return false;
    return m_originKeys.isEmpty() ? key == m_loadOrigin : m_originKeys.contains(key);
}

QStringList OwnOrigins::IncludePatterns() const {
    QStringList patterns;
    for (const QString& origin : PageOrigins())
        patterns << origin + QStringLiteral("/*");
    return patterns;
}

QStringList OwnOrigins::PageOrigins() const {
    // As the engine writes an origin: no port where it is the scheme's own.
    QStringList origins;
    for (const QUrl& origin : m_origins)
        origins << origin.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment)
                       .toString(QUrl::FullyEncoded);
    return origins;
}

void OwnOrigins::SetHeaders(const IF_WebPages::Headers& headers, const QUrl& load) {
    m_headers = headers;
    m_loadOrigin = Of(load);
}

void OwnOrigins::NoteNavigation(const QUrl& from, const QUrl& to, bool redirect) {
    // A step not kept gets no headers: dropping the older ones is always safe.
    if (!redirect || m_steps.size() >= kMaxSteps)
        m_steps.clear();
    m_wayOwn = redirect ? m_wayOwn && IsOwn(from) : true;
    m_steps.insert(StepKey(to), m_wayOwn);
}

bool OwnOrigins::StartedByOwn(const QWebEngineUrlRequestInfo& info) const {
    const QUrl initiator = info.initiator();
    if (!initiator.isEmpty())
        return IsOwn(initiator);
    // No initiator: the client's own load or reload, which a page can start neither of; or a page whose
    // origin is opaque (a sandboxed frame), whose navigations are of the kinds a page starts.
    const auto type = info.navigationType();
    return type == QWebEngineUrlRequestInfo::NavigationTypeTyped ||
           type == QWebEngineUrlRequestInfo::NavigationTypeReload;
}

void OwnOrigins::interceptRequest(QWebEngineUrlRequestInfo& info) {
    // Only the page itself: the engine carries the headers of a request on along its redirects, and only a
    // redirect of the main frame can be called off before it leaves (EnginePage's redirect rule). Pictures,
    // scripts, frames and calls of a page go without them, as they always did. A redirect keeps the
    // initiator and the kind of the navigation it belongs to, so only the way noted tells where it came
    // from. (Qt 6.4 sends a redirect with the headers of its navigation's first request and drops what is
    // set here for it; the rule does not lean on that.)
    if (m_headers.isEmpty() || info.resourceType() != QWebEngineUrlRequestInfo::ResourceTypeMainFrame ||
        !IsOwn(info.requestUrl()) || !StartedByOwn(info) || !m_steps.value(StepKey(info.requestUrl()), false))
        return;
    for (const auto& header : std::as_const(m_headers))
        info.setHttpHeader(header.first, header.second);
}
