#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>

#include <functional>
#include <memory>

// A real HTTP server on 127.0.0.1 that stands for the whole service: the design, login, API and static roles
// under the path prefixes "/design/", "/login/", "/api/" and "/static/". It runs on a thread of its own,
// so code under test may block its own thread in a local event loop; every public call is thread-safe.
//
// Answers, first match wins:
//   1. a reply or handler set for the exact path (method-specific first, then any method);
//   2. a handler set for the longest matching path prefix;
//   3. a fixture file: "<fixtures>/<path>" or "<fixtures>/<path>.json" (a path ending in "/" also tries
//      "<path>index.json"), served with status 200;
//   4. 404 with the body "not found".
// The request path is the raw path as received (percent-encoding and doubled slashes kept).
class TestService : public QObject {
    Q_OBJECT
public:
    struct Request {
        QByteArray method;                   // "GET", "POST", ...
        QByteArray path;                     // raw path, no query
        QByteArray query;                    // raw query, no "?"
        QMap<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;
        QByteArray header(const QByteArray& name) const { return headers.value(name.toLower()); }
        // Form fields of an application/x-www-form-urlencoded body, decoded.
        QMap<QString, QString> formFields() const;
        QMap<QString, QString> queryItems() const;
    };

    struct Reply {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/json; charset=utf-8";
        QList<QPair<QByteArray, QByteArray>> headers; // extra headers (e.g. "Location")
        int delayMs = 0;            // answer after this many milliseconds
        bool never = false;         // keep the connection open and never answer
        int cutAfter = -1;          // announce the full Content-Length, send only this many body bytes, close
        bool noContentLength = false; // send the body and close the connection instead of a Content-Length
        int stallAfter = -1;        // send this many body bytes, then stall (no close) for ever
        int chunkBytes = 0;         // > 0: hand the body to the socket in pieces of this size as it drains
                                    // (large bodies: no second copy of the whole body in the socket buffer)
        qint64 streamBytes = -1;    // >= 0: a body of this many bytes made as it goes (pieces cut from
                                    // body, filler when empty), handed over as the socket drains, then the
                                    // connection closes; announced by Content-Length unless noContentLength.
                                    // A body "without end" is one far past what the client may take: the
                                    // test's own bound, so a client that never stops still ends
        QByteArray heldBy;          // non-empty: the answer waits until the test calls release() with this
                                    // name (at once once released); stands for a file that comes slowly

        static Reply json(const QByteArray& body, int status = 200) {
            Reply r;
            r.status = status;
            r.body = body;
            return r;
        }
        // Keeps the connection open and never answers.
        static Reply hanging() {
            Reply r;
            r.never = true;
            return r;
        }
        static Reply raw(const QByteArray& body, const QByteArray& contentType, int status = 200) {
            Reply r;
            r.status = status;
            r.body = body;
            r.contentType = contentType;
            return r;
        }
    };

    using Handler = std::function<Reply(const Request&)>;

    explicit TestService(QObject* parent = nullptr);
    ~TestService() override;

    // Listens on 127.0.0.1; port 0 picks a free one. Returns false when it cannot listen.
    bool start(quint16 port = 0);
    void stop();
    quint16 port() const;
    QString baseUrl() const; // "http://127.0.0.1:PORT"
    // "http://127.0.0.1:PORT/design/" and so on; role is "design", "login", "api" or "static".
    QString roleBase(const QString& role) const;

    // Points the client at this server: sets KIV_HOST_DESIGN, _LOGIN, _API (with trailing "/") and
    // KIV_HOST_STATIC, _STATIC_ALT, _IMAGES, _MASTER_IMG (without) and the other hosts to this server.
    void exportHostEnvironment() const;

    void setFixturesDir(const QString& dir);
    // method empty = any method. path is the full raw path, e.g. "/design/clogin/".
    void setReply(const QByteArray& path, const Reply& reply, const QByteArray& method = QByteArray());
    void setHandler(const QByteArray& path, Handler handler, const QByteArray& method = QByteArray());
    void setPrefixHandler(const QByteArray& pathPrefix, Handler handler);
    // Drops the exact route of the path and method set above, so the prefix handlers answer it again.
    void clearRoute(const QByteArray& path, const QByteArray& method = QByteArray());
    void clearRoutes();

    // Sends the answers held under the name and lets later ones through at once; clearRoutes() holds again.
    void release(const QByteArray& heldBy);
    // How many answers wait under the name.
    int heldCount(const QByteArray& heldBy) const;

    QList<Request> requests() const;
    QList<Request> requestsTo(const QByteArray& path) const;
    Request lastRequest() const; // empty Request when none
    int requestCount() const;
    // Body bytes of replies sent in pieces (Reply::chunkBytes) handed to the sockets so far. A piece is
    // handed over only when the socket has room, so this shows how far a client has really read.
    qint64 piecesWritten() const;
    void clearRequests();

    // Replies to paths that start with the prefix are made as usual when their request comes, then kept
    // back until releaseHeld(), which sends them in the order they came and holds nothing more: a test
    // holds a client's request under way for as long as it needs, without a time of its own.
    void holdReplies(const QByteArray& pathPrefix);
    void releaseHeld();
    // Requests whose reply holdReplies() holds now.
    int heldCount() const;

    // The folder of the shipped fixture files (tests/service/fixtures in the source tree).
    static QString defaultFixturesDir();

    struct Impl; // shared with the server object on the service thread

private:
    std::unique_ptr<Impl> d;
};
