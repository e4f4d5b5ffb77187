#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QObject;

// The report service the watchdog talks to. Its base address is a setting: the "report" key of the
// "[hosts]" group in "config.ini" of the application folder, overridden by the environment variable
// KIV_HOST_REPORT. http and https bases are accepted; without a base nothing is sent.
class ReportService {
public:
    struct Result {
        bool sent = false; // a request went out and an answer (or an error) came back
        int status = 0;    // HTTP status, 0 when none
        QByteArray body;
        bool ok() const { return status >= 200 && status < 300; }
    };
    using FormFields = QList<QPair<QByteArray, QByteArray>>;

    static QString BaseUrl();
    // The base joined with the path; invalid when no usable base is configured.
    static QUrl UrlFor(const QString& path);

    // "name=value&..." with every name and value percent-encoded as bytes (the values stay in their 8-bit
    // encoding).
    static QByteArray EncodeForm(const FormFields& fields);

    // The text mixed into a machine report's check value: "[report] check_text" of "config.ini", else the
    // build's default. It is shared with the receiving service and authenticates nothing.
    static QByteArray CheckText();

    // Time limit of every request, 60 s unless changed.
    static int TimeoutMs();
    static void SetTimeoutMs(int ms);

    // Sends a POST and returns at once (null when no base is configured); the manager's finished signal
    // reports the answer.
    static QNetworkReply* Post(QNetworkAccessManager* manager, const QString& path, const QByteArray& body,
                               const QByteArray& contentType);
    // Sends a POST and waits for the answer in a local event loop, at most TimeoutMs().
    static Result PostAndWait(const QString& path, const QByteArray& body, const QByteArray& contentType,
                              QObject* managerParent = nullptr);
};
