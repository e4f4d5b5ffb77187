/*
 * Builds HTTP POSTs for a configurable base address and sends them. Both ways of sending go
 * through Post, which asks UrlFor for a checked address and gives null when there is none;
 * PostAndWait adds a local event loop and turns the outcome into a Result. The settings file is
 * opened anew for each lookup rather than held, while the time limit is one atomic shared by the
 * whole process.
 */
#include "ReportService.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSettings>
#include <QTimer>

#include <atomic>

#ifndef KIV_REPORT_CHECK_TEXT
#define KIV_REPORT_CHECK_TEXT "kiv310"
#endif

namespace {

std::atomic<int> g_timeoutMs{60000};

QSettings appConfig() {
    return QSettings(QCoreApplication::applicationDirPath() + QStringLiteral("/config.ini"), QSettings::IniFormat);
}

} // namespace

QString ReportService::BaseUrl() {
    const QString env = qEnvironmentVariable("KIV_HOST_REPORT");
    if (!env.isEmpty())
        return env;
    return appConfig().value(QStringLiteral("hosts/report")).toString();
}

QUrl ReportService::UrlFor(const QString& path) {
    QString base = BaseUrl().trimmed();
    if (base.isEmpty())
        return {};
    // All trailing slashes go, so the join adds just one: base "x//" and path "/a" give "x/a".
    while (base.endsWith(QChar(u'/')))
        base.chop(1);
    const QUrl url(base + (path.startsWith(QChar(u'/')) ? path : QStringLiteral("/") + path));
    const QString scheme = url.scheme().toLower();
    // A bare host name without a scheme parses as a relative path with no host, and is turned away
    // here.
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    return url;
}

QByteArray ReportService::EncodeForm(const FormFields& fields) {
    QByteArray body;
    for (const auto& f : fields) {
        if (!body.isEmpty())
            body += '&';
        body += f.first.toPercentEncoding() + '=' + f.second.toPercentEncoding();
    }
    return body;
}

QByteArray ReportService::CheckText() {
    const QString configured = appConfig().value(QStringLiteral("report/check_text")).toString();
    return configured.isEmpty() ? QByteArray(KIV_REPORT_CHECK_TEXT) : configured.toUtf8();
}

int ReportService::TimeoutMs() { return g_timeoutMs.load(); }

// Zero would switch Qt's transfer time-out off, so it must not get through.
void ReportService::SetTimeoutMs(int ms) { g_timeoutMs.store(ms > 0 ? ms : 60000); }

QNetworkReply* ReportService::Post(QNetworkAccessManager* manager, const QString& path, const QByteArray& body,
                                   const QByteArray& contentType) {
    const QUrl url = UrlFor(path);
    if (!url.isValid())
        return nullptr;
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
    request.setTransferTimeout(TimeoutMs());
    return manager->post(request, body);
}

ReportService::Result ReportService::PostAndWait(const QString& path, const QByteArray& body,
                                                 const QByteArray& contentType, QObject* managerParent) {
    Result result;
    auto* manager = new QNetworkAccessManager(managerParent);
    QNetworkReply* reply = Post(manager, path, body, contentType);
    if (!reply) {
        // Returning with sent still false tells the caller that no request went out, unlike a
        // failed transfer, which has sent true.
        delete manager;
        return result;
    }
    QEventLoop loop;
    QObject::connect(manager, &QNetworkAccessManager::finished, &loop, &QEventLoop::quit);
    // The transfer time-out covers silence; this one also ends an answer that trickles on for ever.
    QTimer deadline;
    deadline.setSingleShot(true);
    // Aborting makes the reply finish, so a time-out leaves the loop through the same finished
    // signal as an answer.
    QObject::connect(&deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
    deadline.start(TimeoutMs());
    // Entering the loop for a reply that is already done could mean waiting for a signal that has
    // passed.
    if (!reply->isFinished())
        loop.exec();
    deadline.stop();
    result.sent = true;
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.body = reply->readAll();
    // The reply is a child of the manager; deleting it first detaches it, so the manager does not
    // delete it a second time.
    delete reply;
    delete manager;
    return result;
}
