#include "DataDriver.h"
#include "AccountSession.h"
#include "EndpointConstants.h"
#include "GuiThreadWait.h"
#include "LogWriter.h"
#include "StringConvert.h"
#include "TextHelpers.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <atomic>
#include <memory>

namespace {
constexpr int kDefaultTimeoutMs = 60000;
std::atomic<int> s_timeoutMs{0};
// -1: not read yet; 0: logged; 1: fatal.
std::atomic<int> s_guiCallsFatal{-1};

QString designHost() {
    return QString::fromStdString(URL_DESIGN_SITE);
}
} // namespace

void CheckWaitOffGuiThread(const QString& address) {
    const QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread())
        return;
    // The path names the call; its query and body may hold a token or a password and are never said.
    const QString path = QUrl(address, QUrl::TolerantMode).path();
    if (DataDriver::GuiThreadCallsFatal())
        qFatal("DataDriver: a service call waits on the GUI thread: %s", qPrintable(path));
    LogWriter::Instance()->Write(QStringLiteral("a service call waits on the GUI thread: ") + path, 2);
}

DataDriver::DataDriver() : m_creationTime(QDateTime::currentDateTime()) {}

DataDriver::~DataDriver() = default;

void DataDriver::SetRequestTimeoutMs(int ms) {
    s_timeoutMs.store(ms > 0 ? ms : 0);
}

int DataDriver::RequestTimeoutMs() {
    const int set = s_timeoutMs.load();
    if (set > 0)
        return set;
    bool ok = false;
    const int env = qEnvironmentVariableIntValue("KIV_REQUEST_TIMEOUT_MS", &ok);
    return (ok && env > 0) ? env : kDefaultTimeoutMs;
}

void DataDriver::SetGuiThreadCallsFatal(bool fatal) {
    s_guiCallsFatal.store(fatal ? 1 : 0);
}

bool DataDriver::GuiThreadCallsFatal() {
    int fatal = s_guiCallsFatal.load();
    if (fatal < 0) {
        fatal = qEnvironmentVariable("KIV_GUI_THREAD_CALLS") == QLatin1String("fatal") ? 1 : 0;
        s_guiCallsFatal.store(fatal);
    }
    return fatal == 1;
}

QString DataDriver::EscapePlus(const QString& text) {
    QString out = text;
    out.replace(QLatin1Char('+'), QStringLiteral("%2B"));
    return out;
}

QString DataDriver::PercentEncode(const QString& text) {
    return ::PercentEncode(text);
}

bool DataDriver::IsHttpOk(int status) {
    return status == 200 || status == 201;
}

bool DataDriver::TakeNeedRefresh() {
    const bool v = m_needRefresh;
    m_needRefresh = false;
    return v;
}

void DataDriver::OnRequestDone(const QString&, const QString&) {}

QString DataDriver::Request(int verb, const QString& address, const QString& body, const QString& token,
                            int* status) {
    if (verb < Post || verb > Patch)
        return QString();
    const QString result = Exchange(verb, address, body, token, status);
    OnRequestDone(address + QLatin1Char('/') + body, result);
    return result;
}

QString DataDriver::Exchange(int verb, const QString& address, const QString& body, const QString& token,
                             int* status) {
    if (verb < Post || verb > Patch)
        return QString();
    CheckWaitOffGuiThread(address);

    // The loop comes first: on a thread that Qt did not start it gives the thread its event dispatcher,
    // which the manager and the timer need.
    QEventLoop loop;
    QNetworkRequest request;
    std::unique_ptr<QNetworkAccessManager> manager(new QNetworkAccessManager);
    QObject::connect(manager.get(), &QNetworkAccessManager::finished, &loop, &QEventLoop::quit);
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(m_ownTimeoutMs > 0 ? m_ownTimeoutMs : RequestTimeoutMs());

    request.setUrl(QUrl(address, QUrl::TolerantMode));
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded"));
    if (!token.isEmpty())
        request.setRawHeader(QByteArrayLiteral("Authorization"),
                             QByteArrayLiteral("Token  ") + ToLocal8Bit(token));
    // A 3xx goes back to the caller as it came.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);

    const QByteArray payload = EscapePlus(body).toUtf8();
    QBuffer patchBody; // outlives the reply: the reply is deleted below, before this goes out of scope
    QNetworkReply* reply = nullptr;
    switch (verb) {
    case Post:
        reply = manager->post(request, payload);
        break;
    case Get:
        reply = manager->get(request);
        break;
    case Delete:
        reply = manager->deleteResource(request);
        break;
    case Put:
        reply = manager->put(request, payload);
        break;
    case Patch:
        patchBody.setData(payload);
        patchBody.open(QIODevice::ReadOnly);
        reply = manager->sendCustomRequest(request, QByteArrayLiteral("PATCH"), &patchBody);
        break;
    }
    if (!reply)
        return QString();

    // The body is taken in as it arrives, through a bounded buffer: the network thread waits for this one
    // instead of filling memory while this thread is busy, and a reply announced or grown past the limit is
    // stopped at once rather than held whole.
    reply->setReadBufferSize(kReadBufferBytes);
    QByteArray received;
    bool tooLong = false;
    const auto takeIn = [&]() {
        if (tooLong)
            return;
        const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
        if (reply->bytesAvailable() > 0)
            received += reply->read(qMin(reply->bytesAvailable(), kMaxReplyBytes + 1 - received.size()));
        if (received.size() <= kMaxReplyBytes && !(announced.isValid() && announced.toLongLong() > kMaxReplyBytes))
            return;
        tooLong = true;
        received.clear();
        loop.quit();
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, takeIn);
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, takeIn);

    // The call is its account's: a sign-out ends the wait, and a reply that comes for an ended session is
    // not used, as one the service never sent.
    const SessionWait session(&loop, [&loop] { loop.quit(); });
    if (!reply->isFinished() && !session.Ended())
        loop.exec();
    timer.stop();
    takeIn();
    const bool unanswered = tooLong || session.Ended();

    // Whatever arrived: an error body, what came before a time-out, or nothing; nothing of a reply that
    // passed the limit or came for an ended session.
    const QString result = unanswered ? QString() : QString::fromUtf8(received);
    if (status) {
        const QVariant code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        *status = (code.isValid() && !unanswered) ? code.toInt() : 0;
    }

    // Released here rather than deferred: a worker thread may never run an event loop again, and a
    // deferred delete would then keep the manager and its connection for the life of the thread.
    QObject::disconnect(manager.get(), nullptr, &loop, nullptr);
    if (reply->isRunning())
        reply->abort();
    delete reply;
    manager.reset();
    return result;
}

QString DataDriver::PostDesign(const QString& path, const QString& body, const QString& token, int* status) {
    return Request(Post, designHost() + EscapePlus(path), body, token, status);
}

QString DataDriver::PostDesignArgs(const QString& path, const QString& body, const QString& token) {
    int status = 0;
    return PostDesign(path, body, token, &status);
}

QString DataDriver::GetDesign(const QString& path, const QString& query, const QString& token, int* status,
                              bool json) {
    const QString address = designHost() + path + (json ? QStringLiteral("?format=json") : QString()) + query;
    return Request(Get, EscapePlus(address), QString(), token, status);
}

QString DataDriver::GetDesignArgs(const QString& path, const QString& query, const QString& token,
                                  bool json) {
    int status = 0;
    return GetDesign(path, query, token, &status, json);
}

QString DataDriver::DeleteDesign(const QString& path, const QString& query, const QString& token,
                                 int* status) {
    return Request(Delete, designHost() + EscapePlus(path + query), QString(), token, status);
}

QString DataDriver::DeleteDesignArgs(const QString& path, const QString& query, const QString& token) {
    int status = 0;
    return DeleteDesign(path, query, token, &status);
}

QString DataDriver::PatchDesign(const QString& path, const QString& body, const QString& token, int* status) {
    return Request(Patch, designHost() + EscapePlus(path), body, token, status);
}

QString DataDriver::PatchDesignArgs(const QString& path, const QString& body, const QString& token) {
    int status = 0;
    return PatchDesign(path, body, token, &status);
}

QString DataDriver::PutDesign(const QString& path, const QString& body, const QString& token, int* status) {
    return Request(Put, designHost() + EscapePlus(path), body, token, status);
}

QString DataDriver::PutDesignArgs(const QString& path, const QString& body, const QString& token) {
    int status = 0;
    return PutDesign(path, body, token, &status);
}

QString DataDriver::PostDesignNoToken(const QString& path, const QString& body) {
    return Exchange(Post, designHost() + path, body, QString(), nullptr);
}

QString DataDriver::PostLogin(const QString& path, const QString& body) {
    const QString result =
        Exchange(Post, QString::fromStdString(URL_LOGIN_SITE) + path, body, QString(), nullptr);
    OnRequestDone(path + body, result);
    return result;
}

QString DataDriver::PostToHost(const QString& path, const QString& body, std::string host) {
    const QString result = Exchange(Post, QString::fromStdString(host) + path, body, QString(), nullptr);
    OnRequestDone(path + body, result);
    return result;
}

QString DataDriver::GetApi(const QString& path, const QString& query) {
    const QString address = QString::fromStdString(URL_OLD_API) + path + QLatin1Char('?') + query;
    return Request(Get, EscapePlus(address), QString(), QString(), nullptr);
}
