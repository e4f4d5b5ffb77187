/*
 * Serves scripted HTTP answers on the loopback address for tests, from a server object that lives
 * on its own thread. A request is recorded first, then resolved to a reply by exact route, longest
 * path prefix or fixture file, and at last sent at once, later, piece by piece or not at all. The
 * test's thread and the service's thread share routes, recorded requests and held answers, all
 * guarded by one mutex, while sockets are touched on the service's thread. Routes may be set
 * before or after start(), but the addresses hold a usable port only once start() has succeeded.
 */
#include "TestService.h"

#include <QAbstractHttpServer>
#include <QDir>
#include <QFile>
#include <QHttpServerRequest>
#include <QMutex>
#include <QPointer>
#include <QSet>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QUrlQuery>

#include <algorithm>
#include <atomic>
#include <functional>
#include <utility>

namespace {

// Routes are compared with these upper-case names and the HEAD check relies on them, so a route's
// method must be spelled the same way.
QByteArray methodName(QHttpServerRequest::Method m) {
    switch (m) {
    case QHttpServerRequest::Method::Get: return "GET";
    case QHttpServerRequest::Method::Put: return "PUT";
    case QHttpServerRequest::Method::Delete: return "DELETE";
    case QHttpServerRequest::Method::Post: return "POST";
    case QHttpServerRequest::Method::Head: return "HEAD";
    case QHttpServerRequest::Method::Options: return "OPTIONS";
    case QHttpServerRequest::Method::Patch: return "PATCH";
    case QHttpServerRequest::Method::Connect: return "CONNECT";
    case QHttpServerRequest::Method::Trace: return "TRACE";
    default: return "UNKNOWN";
    }
}

// A status not listed still gets a non-empty phrase, so the status line keeps its three parts;
// clients go by the number.
QByteArray reasonPhrase(int status) {
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 206: return "Partial Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 307: return "Temporary Redirect";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 416: return "Range Not Satisfiable";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

// Splits each pair at its first "=", so "a=b=c" gives "a" the value "b=c", and a key without "="
// gets an empty value. A key sent twice keeps its last value.
QMap<QString, QString> decodeForm(const QByteArray& text) {
    QMap<QString, QString> out;
    if (text.isEmpty())
        return out;
    for (const QByteArray& pair : text.split('&')) {
        const int eq = pair.indexOf('=');
        QByteArray k = eq < 0 ? pair : pair.left(eq);
        QByteArray v = eq < 0 ? QByteArray() : pair.mid(eq + 1);
        // Plus signs become spaces before the percent decoding, so an encoded plus survives:
        // "1+2%2B3" becomes "1 2+3". In the other order both would turn into spaces.
        k.replace('+', ' ');
        v.replace('+', ' ');
        out.insert(QString::fromUtf8(QByteArray::fromPercentEncoding(k)),
                   QString::fromUtf8(QByteArray::fromPercentEncoding(v)));
    }
    return out;
}

// One handler of an exact path. A path has at most one route for each method, plus one for any
// method.
struct Route {
    QByteArray method; // empty = any
    TestService::Handler handler;
};

} // namespace

QMap<QString, QString> TestService::Request::formFields() const { return decodeForm(body); }
QMap<QString, QString> TestService::Request::queryItems() const { return decodeForm(query); }

class TestServiceServer;

// State that outlives a single run of the server: stop() deletes the server, but routes, recorded
// requests and held answers stay for the next start().
struct TestService::Impl {
    QThread thread;
    TestServiceServer* server = nullptr;
    // Guards the routes, fixtures folder, requests and hold lists. It is not recursive, so no
    // handler may be called while it is held.
    mutable QMutex mutex;
    quint16 port = 0;
    QString fixtures;
    // Keyed by the path as it arrives, still percent-encoded and without the query.
    QMap<QByteArray, QList<Route>> exact;
    QMap<QByteArray, Handler> prefixes;
    QList<Request> requests;
    // Counts bytes, not pieces, as they are handed to a socket by the two piecewise senders;
    // bodies written whole are not counted. Atomic, so it needs no mutex.
    std::atomic<qint64> piecesWritten{0};
    // Under the mutex: the answers waiting, by the name they are held under (a reply's heldBy, or the path
    // prefix of holdReplies()), in the order their requests came; the names released; the held prefixes.
    QMap<QByteArray, QList<std::function<void()>>> held;
    QSet<QByteArray> released;
    QList<QByteArray> holdPrefixes;

    // The name a reply to the path is held under, or empty (mutex held).
    QByteArray holdName(const Reply& reply, const QByteArray& path) const {
        // A reply's own name goes before the prefixes: once that name is released the reply is
        // sent even if a held prefix matches its path.
        if (!reply.heldBy.isEmpty())
            return released.contains(reply.heldBy) ? QByteArray() : reply.heldBy;
        // The first matching prefix in the order of the holdReplies() calls wins, not the longest
        // one.
        for (const QByteArray& prefix : holdPrefixes)
            if (path.startsWith(prefix))
                return prefix;
        return QByteArray();
    }

    // Looks for a handler in a fixed order: the exact path with this method, the exact path for
    // any method, the longest matching prefix, then a fixture file. An exact path that only has
    // routes for other methods falls through to the prefixes.
    bool resolve(const Request& req, Reply* out) {
        Handler h;
        {
            QMutexLocker lock(&mutex);
            const auto it = exact.constFind(req.path);
            if (it != exact.constEnd()) {
                for (const Route& r : *it)
                    if (r.method == req.method) {
                        h = r.handler;
                        break;
                    }
                if (!h)
                    for (const Route& r : *it)
                        if (r.method.isEmpty()) {
                            h = r.handler;
                            break;
                        }
            }
            if (!h) {
                // Starting at -1 lets even an empty prefix match. With "/api/" and "/api/user/"
                // set, "/api/user/1" goes to the second, as 10 characters beat 5.
                int best = -1;
                for (auto p = prefixes.constBegin(); p != prefixes.constEnd(); ++p)
                    if (req.path.startsWith(p.key()) && p.key().size() > best) {
                        best = int(p.key().size());
                        h = p.value();
                    }
            }
        }
        // The handler was copied under the lock and runs after it is released, on the service's
        // thread, so it may set routes or read the requests without a deadlock.
        if (h) {
            *out = h(req);
            return true;
        }
        return serveFixture(req, out);
    }

    // Answers from a file under the fixtures folder, whatever the request's method. Returns false
    // when no folder is set or no file fits, which ends in a 404.
    bool serveFixture(const Request& req, Reply* out) {
        QString dir;
        {
            QMutexLocker lock(&mutex);
            dir = fixtures;
        }
        if (dir.isEmpty())
            return false;
        // Decoded before the check for "..", so an encoded form of the dots is refused as well.
        const QString rel = QString::fromUtf8(QByteArray::fromPercentEncoding(req.path));
        if (rel.contains(QLatin1String("..")))
            return false;
        // "/a/b" tries the file "/a/b" and then "/a/b.json"; "/a/" tries only "/a/index.json". The
        // path brings its own leading slash, so the folder is joined without one.
        QStringList candidates;
        if (rel.endsWith(QChar(u'/')))
            candidates << rel + QStringLiteral("index.json");
        else
            candidates << rel << rel + QStringLiteral(".json");
        for (const QString& c : candidates) {
            QFile f(dir + c);
            // A folder named like the request is no file, so the search goes on to the ".json"
            // candidate.
            if (QFileInfo(f).isFile() && f.open(QIODevice::ReadOnly)) {
                *out = Reply::json(f.readAll());
                if (!c.endsWith(QLatin1String(".json")))
                    out->contentType = "application/octet-stream";
                return true;
            }
        }
        return false;
    }
};

// The listening side, living on the service's thread. It returns true for each request it takes
// over, even when the answer comes later or never.
class TestServiceServer : public QAbstractHttpServer {
public:
    explicit TestServiceServer(TestService::Impl* impl) : m_impl(impl) {}

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override {
        TestService::Request req;
        req.method = methodName(request.method());
        const QUrl url = request.url();
        // The path stays encoded, so a route for a path with spaces or non-ASCII letters must be
        // set in its percent-encoded form.
        req.path = url.path(QUrl::FullyEncoded).toUtf8();
        req.query = url.query(QUrl::FullyEncoded).toUtf8();
        // Header names are lower-cased, so tests look them up in lower case however the client
        // wrote them.
        for (const auto& h : request.headers())
            req.headers.insert(h.first.toLower(), h.second);
        req.body = request.body();
        {
            // Recorded before the handler runs, so a handler already finds its own request in the
            // list, and unanswered requests are counted too.
            QMutexLocker lock(&m_impl->mutex);
            m_impl->requests.append(req);
        }
        TestService::Reply reply;
        if (!m_impl->resolve(req, &reply))
            reply = TestService::Reply::raw("not found", "text/plain", 404);
        // The connection stays open without a byte sent, so the client waits until its own
        // timeout.
        if (reply.never)
            return true;
        // The client may drop the connection before a held or delayed answer is due; the guard
        // then turns null and the answer is skipped.
        QPointer<QTcpSocket> guard(socket);
        {
            // Checking the name and queueing the answer happen under one lock. A release() in
            // between could otherwise empty the list first and leave this answer waiting after its
            // name was released.
            QMutexLocker lock(&m_impl->mutex);
            const QByteArray holdName = m_impl->holdName(reply, req.path);
            if (!holdName.isEmpty()) {
                TestService::Reply sent = reply;
                sent.heldBy.clear();
                // A released answer goes straight to send(), so its delayMs is not applied on top
                // of the hold.
                m_impl->held[holdName].append([this, guard, sent, head = req.method == "HEAD"] {
                    if (guard)
                        send(guard, sent, head, &m_impl->piecesWritten);
                });
                return true;
            }
        }
        if (reply.delayMs > 0) {
            // The timer leaves the event loop free, so other requests are answered during the
            // delay.
            QTimer::singleShot(reply.delayMs, this, [this, guard, reply, head = req.method == "HEAD"] {
                if (guard)
                    send(guard, reply, head, &m_impl->piecesWritten);
            });
        } else {
            send(socket, reply, req.method == "HEAD", &m_impl->piecesWritten);
        }
        return true;
    }

protected:
    void missingHandler(const QHttpServerRequest&, QTcpSocket* socket) override {
        send(socket, TestService::Reply::raw("not found", "text/plain", 404), false, &m_impl->piecesWritten);
    }

private:
    // Writes the head and then picks one way for the body: made on the fly, in pieces, cut,
    // stalled or whole. A HEAD request gets the same headers, with the length of the body it
    // doesn't receive.
    static void send(QTcpSocket* socket, const TestService::Reply& reply, bool head,
                     std::atomic<qint64>* piecesWritten) {
        QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
        if (!reply.contentType.isEmpty())
            out += "Content-Type: " + reply.contentType + "\r\n";
        for (const auto& h : reply.headers)
            out += h.first + ": " + h.second + "\r\n";
        const bool streamed = reply.streamBytes >= 0;
        // Without a length only the closing of the connection marks the end of the body, and a cut
        // needs the close to be noticed.
        const bool closeAfter = reply.noContentLength || reply.cutAfter >= 0 || streamed;
        // The length always tells the full size. With a body of 100 bytes and cutAfter 40, the
        // client is promised 100, gets 40 and sees the connection close.
        if (!reply.noContentLength)
            out += "Content-Length: " + QByteArray::number(streamed ? reply.streamBytes : reply.body.size()) +
                   "\r\n";
        if (closeAfter)
            out += "Connection: close\r\n";
        out += "\r\n";
        if (!head && streamed) {
            socket->write(out);
            streamMadeBody(socket, reply, piecesWritten);
            return;
        }
        // Cutting and stalling take precedence over pieces: with either set, chunkBytes is
        // ignored.
        if (!head && reply.chunkBytes > 0 && reply.cutAfter < 0 && reply.stallAfter < 0) {
            socket->write(out);
            sendInPieces(socket, reply.body, reply.chunkBytes, closeAfter, piecesWritten);
            return;
        }
        if (!head) {
            if (reply.cutAfter >= 0)
                out += reply.body.left(reply.cutAfter);
            else if (reply.stallAfter >= 0)
                out += reply.body.left(reply.stallAfter);
            else
                out += reply.body;
        }
        socket->write(out);
        if (closeAfter) {
            socket->flush();
            socket->disconnectFromHost();
        }
    }

    // Keeps about two pieces queued in the socket and adds the next one whenever a piece has gone out.
    static void sendInPieces(QTcpSocket* socket, const QByteArray& body, int piece, bool closeAfter,
                             std::atomic<qint64>* piecesWritten) {
        // The slot holds a copy of the lambda, so progress and connection sit behind shared
        // pointers that both copies use.
        auto offset = std::make_shared<qsizetype>(0);
        auto pump = std::make_shared<QMetaObject::Connection>();
        auto fill = [socket, body, piece, closeAfter, offset, pump, piecesWritten] {
            // With pieces of 1000, a body of 2500 and an empty queue, two pieces are queued now
            // and the last 500 once fewer than 2000 bytes wait.
            while (*offset < body.size() && socket->bytesToWrite() < 2 * qint64(piece)) {
                const qsizetype n = qMin<qsizetype>(piece, body.size() - *offset);
                socket->write(body.constData() + *offset, n);
                *offset += n;
                piecesWritten->fetch_add(n);
            }
            if (*offset >= body.size()) {
                QObject::disconnect(*pump);
                if (closeAfter) {
                    socket->flush();
                    socket->disconnectFromHost();
                }
            }
        };
        *pump = QObject::connect(socket, &QTcpSocket::bytesWritten, socket, fill);
        // Called after connecting, because a short body may finish in this first call and must
        // then have a connection to disconnect.
        fill();
    }

    // The body of Reply::streamBytes, made one piece at a time: a body of gigabytes never sits in memory.
    static void streamMadeBody(QTcpSocket* socket, const TestService::Reply& reply,
                               std::atomic<qint64>* piecesWritten) {
        const int pieceSize = reply.chunkBytes > 0 ? reply.chunkBytes : 64 * 1024;
        QByteArray piece(pieceSize, Qt::Uninitialized);
        // The pattern starts anew with each piece. At the default 65536 bytes, a piece of letters
        // ends in "P" and the next begins with "A" again.
        for (int i = 0; i < pieceSize; ++i)
            piece[i] = reply.body.isEmpty() ? char('A' + i % 26) : reply.body.at(i % reply.body.size());
        const qint64 total = reply.streamBytes;
        auto sent = std::make_shared<qint64>(0);
        auto pump = std::make_shared<QMetaObject::Connection>();
        auto fill = [socket, piece, total, sent, pump, piecesWritten] {
            while (*sent < total && socket->bytesToWrite() < 2 * qint64(piece.size())) {
                // The last piece is shortened so that exactly the promised number of bytes goes
                // out.
                const qint64 n = qMin<qint64>(piece.size(), total - *sent);
                socket->write(piece.constData(), n);
                *sent += n;
                piecesWritten->fetch_add(n);
            }
            if (*sent >= total) {
                QObject::disconnect(*pump);
                socket->flush();
                socket->disconnectFromHost();
            }
        };
        *pump = QObject::connect(socket, &QTcpSocket::bytesWritten, socket, fill);
        fill();
    }

    TestService::Impl* m_impl;
};

namespace {

// Sends held answers on the service's thread, in the order given.
void SendHeld(TestServiceServer* server, const QList<std::function<void()>>& waiting) {
    // Sockets may be used only on their own thread, so the answers are passed to the server's. The
    // list is copied into the call since the caller may return first. After stop() there is no
    // server and they are dropped.
    if (server && !waiting.isEmpty())
        QMetaObject::invokeMethod(server, [waiting] {
            for (const auto& answer : waiting)
                answer();
        });
}

} // namespace

TestService::TestService(QObject* parent) : QObject(parent), d(new Impl) {
    d->fixtures = defaultFixturesDir();
}

// The thread must have ended before its QThread object is destroyed along with the rest of the
// state.
TestService::~TestService() { stop(); }

// Restarts a running service. Port 0 lets the system choose a free one; the result is false when
// listening failed.
bool TestService::start(quint16 port) {
    stop();
    d->server = new TestServiceServer(d.get());
    d->server->moveToThread(&d->thread);
    d->thread.start();
    quint16 bound = 0;
    // Listening must happen on the server's thread, where its sockets will live. The call blocks
    // until it is done, so "bound" can be captured by reference, and start() must not be called
    // from a handler.
    QMetaObject::invokeMethod(
        d->server, [this, port, &bound] { bound = d->server->listen(QHostAddress::LocalHost, port); },
        Qt::BlockingQueuedConnection);
    d->port = bound;
    return bound != 0;
}

void TestService::stop() {
    if (!d->server)
        return;
    // Quitting ends the event loop after the handler in progress, and the wait lasts until then,
    // so stop() belongs on another thread than the service's.
    d->thread.quit();
    d->thread.wait();
    // The thread has ended, so nothing else touches the server or its sockets any more.
    delete d->server;
    d->server = nullptr;
    d->port = 0;
}

quint16 TestService::port() const { return d->port; }

QString TestService::baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(d->port); }

QString TestService::roleBase(const QString& role) const { return baseUrl() + '/' + role + '/'; }

// Call it after start(), as the values contain the port, and before the client code reads them. It
// changes the environment of the whole process, and a restart on another port needs a new call.
void TestService::exportHostEnvironment() const {
    const QString base = baseUrl();
    auto set = [](const char* key, const QString& value) { qputenv(key, value.toUtf8()); };
    set("KIV_HOST_DESIGN", roleBase(QStringLiteral("design")));
    set("KIV_HOST_LOGIN", roleBase(QStringLiteral("login")));
    set("KIV_HOST_API", roleBase(QStringLiteral("api")));
    set("KIV_HOST_STATIC", base + QStringLiteral("/static"));
    set("KIV_HOST_STATIC_ALT", base + QStringLiteral("/static_alt"));
    set("KIV_HOST_IMAGES", base + QStringLiteral("/images"));
    set("KIV_HOST_MASTER_IMG", base + QStringLiteral("/master_img"));
    set("KIV_HOST_CLOUD", base + QStringLiteral("/cloud"));
    set("KIV_HOST_HOME", base + QStringLiteral("/home/"));
    set("KIV_HOST_USER_CENTRE", base + QStringLiteral("/user_centre"));
    set("KIV_HOST_FORUM", base + QStringLiteral("/forum"));
    set("KIV_HOST_PARTNER_FORUM", base + QStringLiteral("/partner_forum/"));
}

void TestService::setFixturesDir(const QString& dir) {
    QMutexLocker lock(&d->mutex);
    d->fixtures = dir;
}

// The reply is copied into the handler, so later changes to the caller's object have no effect.
void TestService::setReply(const QByteArray& path, const Reply& reply, const QByteArray& method) {
    setHandler(path, [reply](const Request&) { return reply; }, method);
}

void TestService::setHandler(const QByteArray& path, Handler handler, const QByteArray& method) {
    QMutexLocker lock(&d->mutex);
    QList<Route>& routes = d->exact[path];
    // A second handler for the same path and method replaces the first; one for another method is
    // added beside it.
    for (Route& r : routes)
        if (r.method == method) {
            r.handler = std::move(handler);
            return;
        }
    routes.append({method, std::move(handler)});
}

void TestService::setPrefixHandler(const QByteArray& pathPrefix, Handler handler) {
    QMutexLocker lock(&d->mutex);
    d->prefixes.insert(pathPrefix, std::move(handler));
}

// Removes only the route set with exactly this method. An empty method removes the any-method
// route and leaves the others.
void TestService::clearRoute(const QByteArray& path, const QByteArray& method) {
    QMutexLocker lock(&d->mutex);
    auto it = d->exact.find(path);
    if (it == d->exact.end())
        return;
    it->erase(std::remove_if(it->begin(), it->end(), [&method](const Route& r) { return r.method == method; }),
              it->end());
    if (it->isEmpty())
        d->exact.erase(it);
}

void TestService::clearRoutes() {
    QMutexLocker lock(&d->mutex);
    d->exact.clear();
    d->prefixes.clear();
    // Forgetting the released names lets a later reply be held under them again. Held prefixes and
    // answers already waiting stay.
    d->released.clear();
}

// The name stays released: later replies held by it are sent without waiting, until clearRoutes().
void TestService::release(const QByteArray& heldBy) {
    QList<std::function<void()>> waiting;
    {
        QMutexLocker lock(&d->mutex);
        d->released.insert(heldBy);
        waiting = d->held.take(heldBy);
    }
    SendHeld(d->server, waiting);
}

int TestService::heldCount(const QByteArray& heldBy) const {
    QMutexLocker lock(&d->mutex);
    return int(d->held.value(heldBy).size());
}

QList<TestService::Request> TestService::requests() const {
    QMutexLocker lock(&d->mutex);
    return d->requests;
}

// Compares the encoded path without its query, so requests that differ only in the query are all
// returned.
QList<TestService::Request> TestService::requestsTo(const QByteArray& path) const {
    QMutexLocker lock(&d->mutex);
    QList<Request> out;
    for (const Request& r : d->requests)
        if (r.path == path)
            out.append(r);
    return out;
}

TestService::Request TestService::lastRequest() const {
    QMutexLocker lock(&d->mutex);
    // Before the first request, or after clearRequests(), this is an empty Request.
    return d->requests.isEmpty() ? Request() : d->requests.last();
}

qint64 TestService::piecesWritten() const {
    return d->piecesWritten.load();
}

int TestService::requestCount() const {
    QMutexLocker lock(&d->mutex);
    return int(d->requests.size());
}

void TestService::clearRequests() {
    QMutexLocker lock(&d->mutex);
    d->requests.clear();
}

void TestService::holdReplies(const QByteArray& pathPrefix) {
    QMutexLocker lock(&d->mutex);
    d->holdPrefixes.append(pathPrefix);
}

// Unlike release(), this remembers no names: the prefixes are removed, so later requests are
// simply not held. Answers go out prefix by prefix, in request order within each one.
void TestService::releaseHeld() {
    QList<std::function<void()>> waiting;
    {
        QMutexLocker lock(&d->mutex);
        for (const QByteArray& prefix : std::exchange(d->holdPrefixes, {}))
            waiting += d->held.take(prefix);
    }
    SendHeld(d->server, waiting);
}

// Counts only answers held by path prefix; those waiting under a reply's own name are counted by
// the overload that takes it.
int TestService::heldCount() const {
    QMutexLocker lock(&d->mutex);
    int count = 0;
    for (const QByteArray& prefix : d->holdPrefixes)
        count += int(d->held.value(prefix).size());
    return count;
}

QString TestService::defaultFixturesDir() { return QStringLiteral(KIV_TEST_FIXTURES_DIR); }
