// A sign-in: the checks, the login thread, the result and the busy panel that follows it.
#include "LoginScreen.h"
#include "AccountSession.h"
#include "CallExecutor.h"
#include "LogWriter.h"
#include "Login2_DataDriver.h"
#include "LoginThreadRelay.h"
#include "Login_DataDriver.h"
#include "MyQLineEdit_B.h"
#include "My_button.h"
#include "StringConvert.h"
#include "UiDriverManager.h"
#include "C_TextButton.h"

#include <QLabel>

namespace {
QString RedLine(const QString& text) {
    return QStringLiteral("<font color='#ff0000' style=' font-weight:600; font-size:12px; '>") + text +
           QStringLiteral("</font>");
}

QString WhiteLine(const QString& text, int pixels) {
    return QStringLiteral("<font color='#ffffff' style=' font-weight:500; font-size:%1px; '>").arg(pixels) +
           text + QStringLiteral("</font>");
}

std::string Local8Bit(const QString& text) {
    return ToLocal8Bit(text).toStdString();
}

// The sign-ins' own executor: one at a time, as the busy flag lets them come, and never queued behind the
// pool's service calls, which a service that answers nothing can hold for the whole request time-out.
CallExecutor& SignIns() {
    static CallExecutor* const signIns = CallExecutor::Ordered(QStringLiteral("SignIn"));
    return *signIns;
}

// Runs on the sign-ins' executor and reaches the window only through the relay. The texts are copies.
void LoginThread(QString user, QString password, LoginThreadRelay* relay) {
    // The sign-in is no account's work until the design service's token begins the account's session,
    // whatever session the click that asked for it was made in.
    const AccountSession::Scope nobody{AccountSession::Id()};
    LogWriter::Instance()->Write(QStringLiteral("开始登录"), 0);
    user = user.simplified().toLower();
    password = password.simplified();
    Login2_DataDriver* service = Login2_DataDriver::Instance();
    Login_DataDriver* design = Login_DataDriver::Instance();
    service->SetErrorText(QString());
    design->SetErrorText(QString());

    const bool ok1 = service->DoLogin(user, password);
    bool ok2 = false;
    if (ok1)
        ok2 = design->DoLogin(service->GetNickName(), password);
    if (ok1 && ok2) {
        // What follows is the new session's work: the catalogue goes out with its token, and a sign-out
        // meanwhile ends it.
        const AccountSession::Scope signedIn(AccountSession::Current());
        emit relay->signal_signed_in();
        UiDriverManager::Instance()->StoreLastLogin(Local8Bit(user), Local8Bit(password));
        emit relay->signal_busy_text(
            WhiteLine(QStringLiteral("正在释放数据库,如果首次使用请耐心等待   "), 12));
        UiDriverManager::Instance()->AfterLoginLoadGoods();
        emit relay->signal_call_login_after_succ();
        emit relay->send_message(1);
    } else {
        emit relay->send_message(2);
    }
    design->SetLoggingIn(false);
    LogWriter::Instance()->Write(QStringLiteral("结束登录"), 0);
    relay->deleteLater();
}
} // namespace

void LoginScreen::m_Login(int) {
    m_Login();
}

void LoginScreen::m_Login() {
    Login_DataDriver* design = Login_DataDriver::Instance();
    if (design->IsLoggingIn())
        return;
    const QString user = m_userEdit->text().simplified();
    const QString password = m_passwordEdit->text().simplified();
    if (user.isEmpty()) {
        m_errorLine->setText(RedLine(QStringLiteral("请输入用户名")));
        return;
    }
    if (password.isEmpty()) {
        m_errorLine->setText(RedLine(QStringLiteral("请输入密码")));
        return;
    }
    QString greeting = user;
    design->GetLocalNickname(user, greeting);
    BuildBusyPanel();
    m_greetingLine->setText(WhiteLine(QStringLiteral("Hi,") + greeting, 14));
    m_busyText->setText(WhiteLine(QStringLiteral("您正在登录   "), 14));
    design->SetLoggingIn(true);
    m_errorLine->clear();
    StartLoginThread(m_userEdit->text(), m_passwordEdit->text());
}

void LoginScreen::StartLoginThread(const QString& user, const QString& password) {
    auto* relay = new LoginThreadRelay;
    // The last edition goes while this thread still loads the catalogue, well before the turn that builds
    // the next one; the two come in this order, from one thread over queued connections.
    connect(
        relay, &LoginThreadRelay::signal_signed_in, this,
        [] { UiDriverManager::Instance()->LetGoEditionBeforeSignIn(); }, Qt::QueuedConnection);
    connect(relay, &LoginThreadRelay::signal_call_login_after_succ, this,
            &LoginScreen::signal_call_login_after_succ, Qt::QueuedConnection);
    connect(relay, &LoginThreadRelay::send_message, this, &LoginScreen::send_message, Qt::QueuedConnection);
    connect(relay, &LoginThreadRelay::signal_busy_text, m_busyText, &QLabel::setText, Qt::QueuedConnection);
    // At the program's end nothing starts any more: the relay goes, and the busy flag with the program.
    if (!SignIns().Post([user, password, relay] { LoginThread(user, password, relay); }))
        relay->deleteLater();
}

void LoginScreen::m_message(int code) {
    if (code == 1) {
        m_errorLine->clear();
        Login_DataDriver* design = Login_DataDriver::Instance();
        QString name = design->GetUserName();
        if (!design->IsOnline())
            name += QStringLiteral("(离线)");
        UiDriverManager::Instance()->ShowLoggedInUser(Local8Bit(name));
        hide();
    } else if (code == 2) {
        QString text = Login_DataDriver::Instance()->GetErrorText();
        if (text.isEmpty())
            text = Login2_DataDriver::Instance()->GetErrorText();
        if (text.isEmpty())
            text = QStringLiteral("连接登录服务器失败");
        m_errorLine->setText(RedLine(text));
    } else if (code == 3) {
        m_errorLine->clear();
    }
}

void LoginScreen::timerEvent(QTimerEvent*) {
    if (Login_DataDriver::Instance()->IsLoggingIn()) {
        m_inputArea->hide();
        m_loginButton->hide();
        m_recoveryLink->hide();
        BuildBusyPanel();
        m_busyPanel->show();
        if (m_busyStep < 0 || m_busyStep > 5)
            m_busyStep = 0;
        m_busyAnimation->SetState(m_busyStep / 2 + 1);
        ++m_busyStep;
    } else {
        if (m_busyPanel)
            m_busyPanel->hide();
        m_inputArea->show();
        m_loginButton->show();
        m_recoveryLink->show();
    }
}
