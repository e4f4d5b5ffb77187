#pragma once

#include <QDateTime>
#include <QString>

#include <string>

// Base of the client's HTTP data drivers. One service call is one synchronous HTTP exchange on the caller's
// thread: the caller waits in a local event loop (its other events keep running) until the reply has finished
// or the exchange time-out has passed, and gets the whole reply body as text and, where asked, the HTTP
// status (0 when no status line arrived). Nothing here interprets a reply or throws.
//
// Calls belong on worker threads. On the GUI thread the local loop would hold every wait beneath it (a
// dialog's exec(), another local loop) until the reply or the time-out: such a call is still made, but it is
// logged, and where KIV_GUI_THREAD_CALLS is "fatal" (every test) it ends the process with a fatal message
// naming the call's path: the one check of every HTTP wait (GuiThreadWait.h), multipart uploads' too.
//
// Every request carries Content-Type "application/x-www-form-urlencoded"; a non-empty token goes out as the
// header "Authorization: Token  <token>". Form bodies go out as UTF-8 with every "+" sent as "%2B".
// Redirects are not followed: a 3xx comes back to the caller with its status and body.
class DataDriver {
public:
    // Request verbs; any other value sends nothing.
    enum Verb { Post = 0, Get = 1, Delete = 2, Put = 3, Patch = 4 };

    DataDriver();
    virtual ~DataDriver();

    // One exchange with the address as given. The status is left untouched for an unknown verb.
    QString Request(int verb, const QString& address, const QString& body, const QString& token, int* status);

    // Hook after each exchange with the request text (address or path and the body, which may hold a
    // password) and the reply. Does nothing; it must never log what it gets.
    virtual void OnRequestDone(const QString& request, const QString& reply);

    static QString EscapePlus(const QString& text);
    // The UTF-8 bytes of the text with every byte but ASCII letters, digits, "-", ".", "_" and "~" written
    // as "%" and two upper-case hexadecimal digits: the form for one value of a form body or query.
    static QString PercentEncode(const QString& text);
    static bool IsHttpOk(int status);
    bool TakeNeedRefresh();

    // Design service (URL_DESIGN_SITE); the query follows the path directly (callers add their own "?").
    QString PostDesign(const QString& path, const QString& body, const QString& token, int* status);
    QString PostDesignArgs(const QString& path, const QString& body, const QString& token);
    QString GetDesign(const QString& path, const QString& query, const QString& token, int* status,
                      bool json);
    QString GetDesignArgs(const QString& path, const QString& query, const QString& token, bool json);
    QString DeleteDesign(const QString& path, const QString& query, const QString& token, int* status);
    QString DeleteDesignArgs(const QString& path, const QString& query, const QString& token);
    QString PatchDesign(const QString& path, const QString& body, const QString& token, int* status);
    QString PatchDesignArgs(const QString& path, const QString& body, const QString& token);
    QString PutDesign(const QString& path, const QString& body, const QString& token, int* status);
    QString PutDesignArgs(const QString& path, const QString& body, const QString& token);
    QString PostDesignNoToken(const QString& path, const QString& body);

    // Login service (URL_LOGIN_SITE) and any host (in practice URL_OLD_API); path not escaped, no token.
    QString PostLogin(const QString& path, const QString& body);
    QString PostToHost(const QString& path, const QString& body, std::string host);
    // API service: URL_OLD_API + path + "?" + query, escaped.
    QString GetApi(const QString& path, const QString& query);

    // The exchange time-out, 60000 ms unless set here or by the environment variable
    // KIV_REQUEST_TIMEOUT_MS (read at first use). A value of 0 or less restores the default.
    static void SetRequestTimeoutMs(int ms);
    static int RequestTimeoutMs();

    // Whether a call made on the GUI thread ends the process (KIV_GUI_THREAD_CALLS=fatal, read at first use)
    // or is only logged. Tests of that check itself set it.
    static void SetGuiThreadCallsFatal(bool fatal);
    static bool GuiThreadCallsFatal();
    // The most reply body bytes one exchange takes, far above the largest reply the service sends (a whole
    // category tree or catalogue page). A longer reply is stopped there and comes back as a network failure
    // does: empty text, status 0.
    static constexpr qint64 kMaxReplyBytes = 32LL * 1024 * 1024;
    // How far the network thread reads ahead of the exchange taking the body in.
    static constexpr qint64 kReadBufferBytes = 1024 * 1024;

    // This driver's own exchange time-out, for a call with a limit of its own; 0 or less goes back to the
    // shared RequestTimeoutMs().
    void SetOwnTimeoutMs(int ms) { m_ownTimeoutMs = ms > 0 ? ms : 0; }

protected:
    QDateTime CreationTime() const { return m_creationTime; }

private:
    // One exchange without the hook; the per-host forms that report their own request text use it.
    QString Exchange(int verb, const QString& address, const QString& body, const QString& token,
                     int* status);

    bool m_needRefresh = false;
    bool m_spare = false;
    int m_ownTimeoutMs = 0;
    QDateTime m_creationTime;
};
