#pragma once

#include "DataDriver.h"
#include "ReloginTick.h"
#include "SignedInUser.h"
#include "VoskMibSingleton.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

#include <string>

// The account side of the client's sign-in, against the login service: the login source (the edition the
// user signs in to), the first stage of every sign-in, the account data the service returns and the API
// token derived from them, and the service's other account operations (SMS codes, password reset,
// registration, the web sign-in page). The second stage is Login_DataDriver.
//
// Login sources: 2 Interior edition, 3 Generic edition, 4 Interior edition for team co-work, 0 not yet
// chosen.
//
// Every form value goes out percent-encoded, so no typed text can add or change a field. Passwords, SMS
// codes and tokens never reach the log or the debug output.
class Login2_DataDriver : public QObject,
                          public DataDriver,
                          public VoskMibSingleton<Login2_DataDriver>,
                          public SignedInUser {
    Q_OBJECT
public:
    // The login source: the last one stored, else 3 after any earlier local sign-in or when the application
    // folder holds "mode_config.ini", else 2. Stores what it returns.
    int GetLoginMode();
    // Sets the login source and stores it as the last one.
    void SetLoginMode(int mode);

    // Stage 1 of the sign-in. True when the service accepted the account.
    bool DoLogin(const QString& account, const QString& password);

    // MD5 of the UTF-8 bytes of a followed by b (at most the first 1024 bytes), 32 lower-case hex digits.
    static QString Md5HexJoined(const QString& a, const QString& b);

    // Opens the web sign-in page in the browser, signed in with the API token.
    void OpenWebLogin(const QString& redirectAddress);

    // Account operations of the login service; each tells the user the outcome by a tip and returns true
    // on success.
    bool APIRequestIdentifyingCode(const QString& account);
    bool APISetForgetPwd(const QString& account, const QString& code, const QString& password1,
                         const QString& password2);
    bool API_RequestIdentifyingCodeForRegister(const QString& mobile);
    bool API_WR_Register(const QString& mobile, const QString& code, const QString& password1,
                         const QString& password2);

    QString GetAccount() const override { return m_account; }
    QString GetToken() const { return m_apiToken; }
    QString GetNickName() const { return m_displayName; }
    int GetUserId() const override { return m_userId; }
    QString GetAvatar() const { return m_avatar; }
    int GetCloudIdentityTag() const { return m_cloudIdentityTag; }
    int GetLoginSource() const { return m_loginMode; }
    bool IsSignedIn() const { return m_signedIn; }
    QString GetUploadName() const { return m_localNickname; }
    QString GetErrorText() const { return m_errorText; }
    void SetErrorText(const QString& text) { m_errorText = text; }
    // Whether a relogin tick's attempt waits for the service.
    bool IsReloginUnderWay() const { return m_relogin.UnderWay(); }

signals:
    void signal_relogin_start();
    void signal_relogin_succ(QString nickname);
    // The raw reply at the end of the registration code request ("Register", "RequestIdentifyingCode"), the
    // registration ("Register", "Register") and the password change ("finsPSW", "SetForgetPwd"), whatever
    // the outcome; the forms read the service's "errMsg" from it.
    void signal_send_result(QString form, QString operation, QString reply);

public slots:
    void slot_relogin_execute();

protected:
    // The relogin tick: DoLogin with the kept account on a worker; signal_relogin_succ once it succeeds.
    void timerEvent(QTimerEvent* event) override;

private:
    friend class VoskMibSingleton<Login2_DataDriver>;
    Login2_DataDriver();

    using Fields = QList<QPair<QString, QString>>;
    // Posts the fields as a form to the login service's path; prints the body (secrets masked) after
    // the prefix; returns the raw reply and whether it parsed with "success" true.
    bool PostAccountForm(const std::string& path, const Fields& fields, const char* debugPrefix,
                         QString& reply, bool& parsed, QString& errMsg);

    QString m_account;
    QString m_password;
    bool m_signedIn = false;
    bool m_online = false;
    QString m_apiToken;
    QString m_errorText;
    QString m_localNickname;
    int m_loginMode = 0;
    int m_userId = 0;
    QString m_avatar;
    QString m_displayName;
    int m_cloudIdentityTag = 0;
    int m_reloginTimerId = 0;
    ReloginTick m_relogin;
};
