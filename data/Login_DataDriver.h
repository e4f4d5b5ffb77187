#pragma once

#include "DataDriver.h"
#include "ReloginTick.h"
#include "VoskMibSingleton.h"

#include <QObject>
#include <QString>

#include <atomic>

// The client's sign-in state with the design service: the second stage of every sign-in (after
// Login2_DataDriver), the design-service token every design-service call sends, the nickname and enterprise
// flags, the record of each sign-in in the local store, the online-user count and the remote log. It also
// holds the login window's busy flag.
//
// A refused sign-in, including a co-work sign-in without the co-work right, leaves no token and no
// signed-in flag. Passwords and tokens never reach the log.
class Login_DataDriver : public QObject, public DataDriver, public VoskMibSingleton<Login_DataDriver> {
    Q_OBJECT
public:
    // Stage 2 of the sign-in, with the display name that stage 1 returned.
    bool DoLogin(const QString& userName, const QString& password);
    // Clears every member (logout).
    void Reset();
    // The nickname saved with the account by an earlier sign-in on this computer; true when there is one.
    bool GetLocalNickname(const QString& account, QString& nickname);
    // Refreshes the online-user count; false keeps the previous count.
    bool ApiGetOnlineUsers();
    // Sends a log text to the design service. The reply is not read; always false.
    bool ApiUploadRemoteLog(const QString& text);

    // The design token a request of the work on this thread sends: its session's while that lasts
    // (AccountSession::TokenOfThisWork), empty once it has ended and for work of no session. Any thread.
    QString GetToken() const;
    QString GetUserName() const { return m_nickname; }
    QString GetErrorText() const { return m_errorText; }
    void SetErrorText(const QString& text) { m_errorText = text; }
    bool IsSignedIn() const { return m_signedIn; }
    bool IsOnline() const { return m_online; }
    int GetOnlineUserCount() const { return m_onlineUsers.load(); }
    bool IsBizOwner() const { return m_bizOwner; }
    bool IsBizUser() const { return m_bizUser || m_bizOwner; }
    void SetLoggingIn(bool on) { m_loggingIn = on; }
    bool IsLoggingIn() const { return m_loggingIn; }
    // Whether a relogin tick's attempt waits for the service.
    bool IsReloginUnderWay() const { return m_relogin.UnderWay(); }

signals:
    void signal_relogin_start();
    void signal_relogin_succ(QString nickname);

public slots:
    void slot_relogin_execute();

protected:
    // The relogin tick: DoLogin with the kept account on a worker; signal_relogin_succ once it succeeds.
    void timerEvent(QTimerEvent* event) override;

private:
    friend class VoskMibSingleton<Login_DataDriver>;
    Login_DataDriver();

    QString m_userName;
    QString m_password;
    // Set by the login window, cleared by its login thread; read by both.
    std::atomic<bool> m_loggingIn{false};
    bool m_signedIn = false;
    bool m_online = false;
    void SetToken(const QString& token);

    QString m_errorText;
    QString m_nickname;
    // Written by the dispatcher's worker, read by the window.
    std::atomic<int> m_onlineUsers{0};
    bool m_bizOwner = false;
    bool m_teamwork = false;
    bool m_bizUser = false;
    int m_reloginTimerId = 0;
    ReloginTick m_relogin;
};
