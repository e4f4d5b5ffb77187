#include "Login_DataDriver.h"
#include "AccountSession.h"
#include "EndpointConstants.h"
#include "LocalStoreDataDriver.h"
#include "LogWriter.h"
#include "Login2_DataDriver.h"
#include "ReplyBounds.h"
#include "ReplyText.h"
#include "TextHelpers.h"

#include <QTimerEvent>

#include <json/value.h>

namespace {
constexpr int kReloginIntervalMs = 120000;
constexpr int kLoginSourceTeamwork = 4;
} // namespace

Login_DataDriver::Login_DataDriver() : m_relogin(QStringLiteral("LoginRelogin")) {
    Reset();
    connect(this, &Login_DataDriver::signal_relogin_start, this, &Login_DataDriver::slot_relogin_execute,
            Qt::QueuedConnection);
}

QString Login_DataDriver::GetToken() const {
    return AccountSession::TokenOfThisWork();
}

void Login_DataDriver::SetToken(const QString& token) {
    // A relogin of an account that has signed out meanwhile changes nothing of whoever is signed in now.
    const quint64 ofThisWork = AccountSession::OfThisWork().serial;
    if (AccountSession::HasEnded(ofThisWork))
        return;
    // A refusal takes the token away from the session it was asked for.
    if (token.isEmpty()) {
        AccountSession::DropToken(ofThisWork);
        return;
    }
    const Login2_DataDriver* account = Login2_DataDriver::Instance();
    const int user = account->GetUserId();
    // Another account's token never serves the session still current: that session ends before the token
    // changes hands.
    const AccountSession::Id current = AccountSession::Current();
    if (!current.IsNone() && current.userId != user)
        AccountSession::End();
    // A sign-in's token begins the account's session; a relogin's keeps it going with the new token. The
    // session holds the tokens its requests send (GetToken).
    AccountSession::Begin(user, token, account->GetToken());
}

void Login_DataDriver::Reset() {
    // The sign-out: what the account started ends with its session.
    AccountSession::End();
    m_userName.clear();
    m_password.clear();
    m_loggingIn = false;
    m_signedIn = false;
    m_online = false;
    SetToken(QString());
    m_errorText.clear();
    m_nickname.clear();
    m_onlineUsers = 0;
    m_bizOwner = false;
    m_teamwork = false;
    m_bizUser = false;
    m_reloginTimerId = 0;
}

bool Login_DataDriver::DoLogin(const QString& userName, const QString& password) {
    m_userName = userName;
    m_password = password;

    const QString body = QStringLiteral("name=") + ::PercentEncode(userName) + QStringLiteral("&password=") +
                         ::PercentEncode(password);
    const QString reply = PostDesignNoToken(QString::fromStdString(API_CLOGIN), body);

    Json::Value root;
    if (!ParseReply(ReplyKind::Fields, QStringLiteral("DoLogin"), reply, root) || !root.isObject()) {
        LogWriter::Instance()->Write(
            QStringLiteral("@Login_DataDriver::DoLogin error:") + ReplyText::RedactSecrets(reply), 2);
        return false;
    }
    if (ReplyText::IntOf(root, "status") != 1) {
        m_errorText = ReplyText::TextOf(root, "info");
        m_signedIn = false;
        SetToken(QString());
        LogWriter::Instance()->Write(
            QStringLiteral("@Login_DataDriver::DoLogin error:") + ReplyText::RedactSecrets(m_errorText), 2);
        return false;
    }

    m_signedIn = true;
    m_online = true;
    SetToken(ReplyText::TextOf(root, "token"));
    m_nickname = ReplyText::TextOf(root, "nickname");
    bool result = true;
    LocalStoreDataDriver::Instance()->SaveLocalLogin(userName, password, m_nickname);
    if (ReplyText::Has(root, "is_biz"))
        m_bizOwner = ReplyText::BoolOf(root, "is_biz");
    if (ReplyText::Has(root, "is_biz_user"))
        m_bizUser = ReplyText::BoolOf(root, "is_biz_user");

    if (Login2_DataDriver::Instance()->GetLoginSource() == kLoginSourceTeamwork) {
        result = false;
        if (ReplyText::Has(root, "is_teamwork")) {
            m_teamwork = ReplyText::BoolOf(root, "is_teamwork");
            result = m_teamwork;
        }
        if (!result) {
            m_errorText = QStringLiteral("您未开通协同设计权限");
            // Without the co-work right the session must not be usable: no token, not signed in, and the
            // session its token began is over, so nothing can be queued under it.
            m_signedIn = false;
            m_online = false;
            SetToken(QString());
            if (!AccountSession::HasEnded(AccountSession::OfThisWork().serial))
                AccountSession::End();
        }
    }
    return result;
}

bool Login_DataDriver::GetLocalNickname(const QString& account, QString& nickname) {
    return LocalStoreDataDriver::Instance()->GetLocalLoginNick(account, nickname);
}

bool Login_DataDriver::ApiGetOnlineUsers() {
    int status = 0;
    const QString reply =
        GetDesign(QString::fromStdString(API_USER_ONLINE), QString(), GetToken(), &status, true);
    Json::Value root;
    if (!ParseReply(ReplyKind::Fields, QStringLiteral("ApiGetOnlineUsers"), reply, root) ||
        !IsHttpOk(status) || ReplyText::IntOf(root, "status") != 1)
        return false;
    m_onlineUsers = ReplyText::IntOf(root, "users");
    return true;
}

bool Login_DataDriver::ApiUploadRemoteLog(const QString& text) {
    int status = 0;
    // Encoded, so the text stays one path segment whatever it holds.
    GetDesign(QString::fromStdString(API_REMOTE_LOG), ::PercentEncode(text), GetToken(), &status, false);
    return false;
}

void Login_DataDriver::slot_relogin_execute() {
    m_reloginTimerId = startTimer(kReloginIntervalMs);
}

void Login_DataDriver::timerEvent(QTimerEvent* event) {
    Q_UNUSED(event);
    // A failed attempt keeps the timer running: the next one follows one interval later.
    m_relogin.Tick(
        this, [this, user = m_userName, password = m_password] { return DoLogin(user, password); },
        [this] {
            if (m_reloginTimerId != 0)
                killTimer(m_reloginTimerId);
            m_reloginTimerId = 0;
            emit signal_relogin_succ(m_nickname);
        });
}
