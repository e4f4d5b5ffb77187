/*
 * Places a logo, a title and the account line at fixed positions, then registers the window as
 * page 4, the id under which the main window looks it up. The account is read once, in the
 * constructor, so the path record must exist by then for the line to be filled. Closing goes
 * through the main window's own quit path.
 */
#include "LoginWindow_StandIn.h"
#include "IF_MainWindow.h"
#include "UiDriverManager.h"
#include "StringConvert.h"
#include "ZB_Stting.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>

namespace {
const char* const kStyle = "LoginWindow_StandIn{background: rgb(255,255,255);}"
                           "QLabel#logo{color: rgb(38,118,194); font: bold 48px;}"
                           "QLabel#title{color: rgb(90,90,90); font: 18px;}"
                           "QLabel#account{color: rgb(135,135,135); font: 12px;}";
}

LoginWindow_StandIn::LoginWindow_StandIn() : QWidget(nullptr) {
    setObjectName(QStringLiteral("LoginWindow_StandIn"));
    // A QWidget subclass does not paint its style sheet background without this attribute, and the
    // white of kStyle would be missing.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QString::fromLatin1(kStyle));
    setFixedSize(280, 700);

    m_logo = new QLabel(QStringLiteral("KIV"), this);
    m_logo->setObjectName(QStringLiteral("logo"));
    m_logo->setAlignment(Qt::AlignCenter);
    m_logo->setGeometry(0, 150, 280, 70);

    m_title = new QLabel(QStringLiteral("登录"), this);
    m_title->setObjectName(QStringLiteral("title"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setGeometry(0, 255, 280, 30);

    // The live configuration of the common data driver; none before the main window has made it.
    const ZB_Stting* record = UiDriverManager::Instance()->GetPathRecord();
    // Without a record the label stays empty; otherwise the stored local 8-bit bytes are decoded
    // first.
    const QString account =
        record ? FromLocal8Bit(QByteArray::fromStdString(record->GetLastEmail())) : QString();
    m_account = new QLabel(account, this);
    m_account->setObjectName(QStringLiteral("account"));
    m_account->setAlignment(Qt::AlignCenter);
    m_account->setGeometry(20, 305, 240, 20);

    setWindowTitle(QStringLiteral("登录"));
    UiDriverManager::Instance()->RegisterPage(this, 4);
}

void LoginWindow_StandIn::closeEvent(QCloseEvent* event) {
    event->accept();
    // Qclose also hides the tray icon, which a bare quit() does not; quit() serves when no such
    // main window is set.
    if (auto* window = dynamic_cast<IF_MainWindow*>(UiDriverManager::Instance()->GetMainWidget()))
        window->Qclose();
    else
        QCoreApplication::quit();
}
