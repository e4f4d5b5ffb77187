/*
 * Signs the user in to the login service with form posts and keeps the account data it returns,
 * for the getters and for the web sign-in page. DoLogin settles the login source through
 * GetLoginMode, posts the form, repairs and parses the reply, then derives the API token from the
 * returned name. The code, password and registration requests share PostAccountForm and differ in
 * fields, tips and signals. A relogin runs from a signal through a queued slot to a timer, whose
 * ticks repeat DoLogin with the account last tried.
 */
#include "Login2_DataDriver.h"
#include "EndpointConstants.h"
#include "IF_UiNotifier.h"
#include "LocalStoreDataDriver.h"
#include "LogWriter.h"
#include "Md5.h"
#include "PathGlobals.h"
#include "ReplyBounds.h"
#include "ReplyText.h"
#include "ShellHelpers.h"
#include "TextHelpers.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <QTimerEvent>
#include <QUrl>
#include <QtDebug>

#include <json/value.h>

namespace {
// Two minutes, in the milliseconds startTimer takes.
constexpr int kReloginIntervalMs = 120000;

QString suffixGeneric() {
    return QString::fromStdString(EndpointConstants::ClientSuffixGeneric());
}

QString suffixOther() {
    return QString::fromStdString(EndpointConstants::ClientSuffixOther());
}

QString appDirPath() {
    if (!g_AppDirPath.isEmpty())
        return g_AppDirPath;
    // The slash is added because the caller appends a bare file name. With no application object
    // the result is empty, and that name is then looked up in the current directory.
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() + QLatin1Char('/')
                                        : QString();
}

// "name=value" pairs joined by "&", every value percent-encoded.
QString formBody(const QList<QPair<QString, QString>>& fields) {
    // Names go out as they are, so they must be plain literals like those below; a value a&b
    // becomes a%26b and stays one field.
    QStringList parts;
    parts.reserve(fields.size());
    for (const auto& f : fields)
        parts << f.first + QLatin1Char('=') + ::PercentEncode(f.second);
    return parts.join(QLatin1Char('&'));
}
} // namespace

Login2_DataDriver::Login2_DataDriver() : m_relogin(QStringLiteral("Login2Relogin")) {
    // The local store keeps per-user rows under this driver's account and id.
    SignedInUser::Register(this);
    // Queued, so the slot runs from the event loop of this object's thread even when another
    // thread emits; startTimer has to be called on that thread.
    connect(this, &Login2_DataDriver::signal_relogin_start, this, &Login2_DataDriver::slot_relogin_execute,
            Qt::QueuedConnection);
}

int Login2_DataDriver::GetLoginMode() {
    int stored = 0;
    // True reads the stored source into the argument, false in SetLoginMode writes it. The 0 set
    // beforehand stands for "none stored" and leads on to the choice below.
    LocalStoreDataDriver::Instance()->LastLoginSourceType(stored, true);
    m_loginMode = stored;
    if (m_loginMode != 0)
        return m_loginMode;

    int count = 0;
    // A count that cannot be read is treated as no earlier sign-in, so the file test still
    // decides.
    if (!LocalStoreDataDriver::Instance()->GetLocalLoginCount(count))
        count = 0;
    int mode = 2;
    if (count > 0)
        mode = 3;
    else if (QFileInfo(appDirPath() + QStringLiteral("mode_config.ini")).isFile())
        mode = 3;
    // Storing makes the choice stick: with no sign-in and no file the result is 2, and a
    // mode_config.ini added later changes nothing, because the next call returns the stored 2
    // early.
    SetLoginMode(mode);
    return mode;
}

void Login2_DataDriver::SetLoginMode(int mode) {
    m_loginMode = mode;
    LocalStoreDataDriver::Instance()->LastLoginSourceType(mode, false);
}

QString Login2_DataDriver::Md5HexJoined(const QString& a, const QString& b) {
    return Md5OfTextUtf8(a + b);
}

bool Login2_DataDriver::DoLogin(const QString& account, const QString& password) {
    // Kept before the request goes out, since the relogin timer repeats whatever was tried last.
    m_account = account;
    m_password = password;

    Fields fields{{QStringLiteral("username"), account}, {QStringLiteral("password"), password}};
    const int mode = GetLoginMode();
    // The "from" value and the token's suffix change together: source 3 sends 2 with the generic
    // suffix, while 2 and 4 send 9 with the other suffix and no loginType.
    if (mode == 3) {
        fields << qMakePair(QStringLiteral("from"), QStringLiteral("2"))
               << qMakePair(QStringLiteral("loginType"), QString::number(mode))
               << qMakePair(QStringLiteral("token"), Md5HexJoined(account, suffixGeneric()));
    } else {
        fields << qMakePair(QStringLiteral("from"), QStringLiteral("9"))
               << qMakePair(QStringLiteral("token"), Md5HexJoined(account, suffixOther()));
    }

    QString reply = PostLogin(QString(), formBody(fields));
    // The untouched reply is kept so the log shows what arrived, not the repaired text. As an
    // example of the repair, {"success":true,"data":{"name":"Ann gains a quote and two braces and
    // becomes a complete object.
    const QString raw = reply;
    // The service is known to cut its reply short of the closing quote and braces.
    if (!reply.endsWith(QLatin1Char('}')))
        reply += QStringLiteral("\"}}");

    // An empty reply has turned into a lone quote and two braces by now, which is no JSON object,
    // so it fails here too.
    Json::Value root;
    if (!ParseReply(ReplyKind::Fields, QStringLiteral("Login2 DoLogin"), reply, root) || !root.isObject()) {
        LogWriter::Instance()->Write(
            QStringLiteral("@Login2_DataDriver::DoLogin error:") + ReplyText::RedactSecrets(raw), 2);
        return false;
    }
    // A readable refusal carries the service's reason, which is kept for GetErrorText.
    if (!ReplyText::BoolOf(root, "success")) {
        m_errorText = ReplyText::TextOf(root, "errMsg");
        LogWriter::Instance()->Write(
            QStringLiteral("@Login2_DataDriver::DoLogin error:") + ReplyText::RedactSecrets(m_errorText), 2);
        return false;
    }

    m_signedIn = true;
    m_online = true;
    // A reply without "data" still counts as accepted; the fields are then read from a null value.
    const Json::Value data = ReplyText::Has(root, "data") ? root["data"] : Json::Value();
    m_userId = ReplyText::IntOf(data, "id");
    m_avatar = ReplyText::TextOf(data, "avatar");
    m_displayName = ReplyText::TextOf(data, "name");
    m_cloudIdentityTag = ReplyText::IntOf(data, "cloudIdentityTag");
    // Built from the name the service returned, not from the typed account, and with the generic
    // suffix for every login source. It must therefore come after m_displayName is set.
    m_apiToken = Md5HexJoined(m_displayName, suffixGeneric());
    return true;
}

void Login2_DataDriver::OpenWebLogin(const QString& redirectAddress) {
    // One arg call with all three values fills the markers in a single pass; chained calls could
    // take an encoded %20 inside a value for a marker. Name and token come from DoLogin, so a
    // sign-in has to succeed first. The token is plain hex and needs no encoding.
    const QString address = QStringLiteral("%1?username=%2&loginType=11&from=2&redirectURL=%3")
                                .arg(QString::fromStdString(URL_LOGIN_SITE), ::PercentEncode(m_displayName),
                                     ::PercentEncode(redirectAddress)) +
                            QStringLiteral("&token=") + m_apiToken;
    ::OpenUrl(QUrl(address, QUrl::TolerantMode));
}

bool Login2_DataDriver::PostAccountForm(const std::string& path, const Fields& fields,
                                        const char* debugPrefix, QString& reply, bool& parsed,
                                        QString& errMsg) {
    const QString body = formBody(fields);
    qDebug().noquote() << QString::fromLatin1(debugPrefix) + ReplyText::RedactSecrets(body);
    reply = PostLogin(QString::fromStdString(path), body);
    Json::Value root;
    // Tells an unreadable reply from a refusal: the first gives parsed false and an empty errMsg,
    // the second parsed true with the service's text.
    parsed = ParseReply(ReplyKind::Fields, QString::fromStdString(path), reply, root) && root.isObject();
    errMsg = parsed ? ReplyText::TextOf(root, "errMsg") : QString();
    return parsed && ReplyText::BoolOf(root, "success");
}

bool Login2_DataDriver::APIRequestIdentifyingCode(const QString& account) {
    QString reply, errMsg;
    bool parsed = false;
    const Fields fields{{QStringLiteral("account"), account},
                        {QStringLiteral("source"), QStringLiteral("1")}};
    if (PostAccountForm(LOGIN_FORGET_PWD_SEND_CODE, fields, "APIRequestIdentifyingCode=", reply, parsed,
                        errMsg)) {
        UiNotify::ShowTip(QStringLiteral("系统正在发送验证码，请关注手机短消息"));
        return true;
    }
    // The service's own reason goes only to GetErrorText; the tip below keeps its fixed wording.
    m_errorText = parsed ? errMsg : QStringLiteral("系统发送验证码失败");
    LogWriter::Instance()->Write(QStringLiteral("%1:bad ret=%2")
                                     .arg(QStringLiteral("Login2_DataDriver::APIRequestIdentifyingCode"),
                                          ReplyText::RedactSecrets(reply)),
                                 2);
    UiNotify::ShowTip(QStringLiteral("系统发送验证码失败"));
    return false;
}

bool Login2_DataDriver::APISetForgetPwd(const QString& account, const QString& code, const QString& password1,
                                        const QString& password2) {
    QString reply, errMsg;
    bool parsed = false;
    // The two passwords are not compared here; both go out as given.
    const Fields fields{{QStringLiteral("account"), account},
                        {QStringLiteral("pwd1"), password1},
                        {QStringLiteral("pwd2"), password2},
                        {QStringLiteral("code"), code},
                        {QStringLiteral("source"), QStringLiteral("1")}};
    // The debug output lists this request as APIVerifyIdentifyingCode, so search for that name
    // there.
    if (PostAccountForm(LOGIN_FORGET_PWD, fields, "APIVerifyIdentifyingCode=", reply, parsed, errMsg)) {
        UiNotify::ShowTip(QStringLiteral("恭喜，找回密码成功，将转换到登录界面"));
        emit signal_send_result(QStringLiteral("finsPSW"), QStringLiteral("SetForgetPwd"), reply);
        return true;
    }
    LogWriter::Instance()->Write(
        QStringLiteral("%1:bad ret=%2")
            .arg(QStringLiteral("Login2_DataDriver::APISetForgetPwd"), ReplyText::RedactSecrets(reply)),
        2);
    // After an unreadable reply errMsg is empty and the tip ends at its comma.
    UiNotify::ShowTip(QStringLiteral("找回密码失败，") + errMsg);
    emit signal_send_result(QStringLiteral("finsPSW"), QStringLiteral("SetForgetPwd"), reply);
    return false;
}

bool Login2_DataDriver::API_RequestIdentifyingCodeForRegister(const QString& mobile) {
    QString reply, errMsg;
    bool parsed = false;
    const Fields fields{{QStringLiteral("mobile"), mobile},
                        {QStringLiteral("regType"), QStringLiteral("1")},
                        {QStringLiteral("source"), QStringLiteral("1")}};
    if (PostAccountForm(LOGIN_REGISTER_SEND_CODE, fields, "API_RequestIdentifyingCodeForRegister=", reply,
                        parsed, errMsg)) {
        UiNotify::ShowTip(QStringLiteral("系统正在发送验证码，请关注手机短消息"));
        emit signal_send_result(QStringLiteral("Register"), QStringLiteral("RequestIdentifyingCode"), reply);
        return true;
    }
    // Unlike the tip below, this text never stays empty for an unreadable reply: a fixed sentence
    // takes the place of the missing reason.
    m_errorText = parsed ? errMsg : QStringLiteral("系统发送注册验证码失败");
    // The label names the password-reset request; readers of the log know it by that name.
    LogWriter::Instance()->Write(QStringLiteral("%1:bad ret=%2")
                                     .arg(QStringLiteral("Login2_DataDriver::APIRequestIdentifyingCode"),
                                          ReplyText::RedactSecrets(reply)),
                                 2);
    UiNotify::ShowTip(QStringLiteral("系统发送注册验证码失败，") + errMsg);
    emit signal_send_result(QStringLiteral("Register"), QStringLiteral("RequestIdentifyingCode"), reply);
    return false;
}

bool Login2_DataDriver::API_WR_Register(const QString& mobile, const QString& code, const QString& password1,
                                        const QString& password2) {
    QString reply, errMsg;
    bool parsed = false;
    const Fields fields{{QStringLiteral("mobile"), mobile},
                        {QStringLiteral("pwd1"), password1},
                        {QStringLiteral("pwd2"), password2},
                        {QStringLiteral("code"), code},
                        {QStringLiteral("regType"), QStringLiteral("1")},
                        {QStringLiteral("source"), QStringLiteral("1")}};
    if (PostAccountForm(LOGIN_REGISTER, fields, "API_Register=", reply, parsed, errMsg)) {
        UiNotify::ShowTip(QStringLiteral("注册成功，将转换到登录界面"));
        // Form and operation are both "Register" here; the code request shares the form name, so
        // receivers must check the operation as well.
        emit signal_send_result(QStringLiteral("Register"), QStringLiteral("Register"), reply);
        return true;
    }
    LogWriter::Instance()->Write(
        QStringLiteral("%1:bad ret=%2")
            .arg(QStringLiteral("Login2_DataDriver::API_WR_Register"), ReplyText::RedactSecrets(reply)),
        2);
    UiNotify::ShowTip(QStringLiteral("注册失败，") + errMsg);
    emit signal_send_result(QStringLiteral("Register"), QStringLiteral("Register"), reply);
    return false;
}

void Login2_DataDriver::slot_relogin_execute() {
    // The first attempt comes one full interval after the signal, not at once.
    m_reloginTimerId = startTimer(kReloginIntervalMs);
}

void Login2_DataDriver::timerEvent(QTimerEvent* event) {
    // The account and password are copied into the attempt when the tick fires, so it does not
    // read the members later, while another sign-in may be replacing them.
    Q_UNUSED(event);
    // A failed attempt keeps the timer running: the next one follows one interval later.
    m_relogin.Tick(
        this, [this, user = m_account, password = m_password] { return DoLogin(user, password); },
        [this] {
            // Without this the client would go on signing in every two minutes after a success. An
            // id of 0 means no timer is kept.
            if (m_reloginTimerId != 0)
                killTimer(m_reloginTimerId);
            m_reloginTimerId = 0;
            emit signal_relogin_succ(m_localNickname);
        });
}
