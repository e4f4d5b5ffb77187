/*
 * Builds the phone registration form and runs its two requests to the login service: one for an
 * SMS code and one for the registration itself. Both click handlers check the fields in order,
 * show one error line and stop at the first failure. A request that passes the checks goes to
 * CallExecutor's pool with copies of the texts, while a flag keeps a second click from starting
 * the same request again. The SMS request reports through its own completion callback. The
 * registration's answer comes through the driver's result signal to Slot_RecvResult, which either
 * hands the phone number to the sign-in form or shows the service's message.
 */
#include "LoginRegister.h"
#include "C_TextButton.h"
#include "Login2_DataDriver.h"
#include "LoginErrorInfo.h"
#include "LoginFormKit.h"
#include "LoginScreen_LoginButton.h"
#include "MyQLineEdit_C.h"
#include "My_button_Style_B.h"
#include "ServiceCallOnWorker.h"
#include "TextHelpers.h"
#include "UI_LocalVerifyPicCodeButton.h"
#include "UI_SendVerifyCodeButton.h"

#include <QGridLayout>
#include <QLabel>

using namespace LoginFormKit;

namespace {
const char kPlaceholderStyle[] = "color:rgb(136,136,136);font:12px;";
} // namespace

// InitUi comes before the connection because Slot_RecvResult uses the phone edit and the error
// lines. With Qt's default connection type, a signal emitted on a worker thread is queued to this
// widget's thread, so the slot may touch widgets.
LoginRegister::LoginRegister(QWidget* parent) : QWidget(parent) {
    InitUi();
    connect(Login2_DataDriver::Instance(), &Login2_DataDriver::signal_send_result, this,
            &LoginRegister::Slot_RecvResult);
}

void LoginRegister::InitUi() {
    m_title = MakeTitle(this, QStringLiteral("手机注册"));
    const QString placeholder = QString::fromLatin1(kPlaceholderStyle);
    const QString full = FullEditStyle("35,50,64");
    m_phoneEdit = MakePhoneEdit(this, full, placeholder);
    // The pattern lists the characters a password may hold; a blank is not among them.
    m_passwordEdit = MakePasswordEdit(this, "passwordEdit", "[@A-Za-z0-9!#$%^&*.~]+", full,
                                      QStringLiteral("输入密码"), placeholder);
    m_pictureCodeEdit = MakePictureCodeEdit(this, placeholder);
    m_pictureCodeButton = MakePictureCodeButton(this);
    m_smsCodeEdit = MakeSmsCodeEdit(this, placeholder);
    m_sendCodeButton = MakeSendCodeButton(this);

    m_agreementSwitch = new My_button_Style_B(2, this);
    m_agreementSwitch->setObjectName(QStringLiteral("agreementSwitch"));
    m_agreementSwitch->SetImageFile(QStringLiteral(":images/kiv_interior/login/v1/btn_choose.png"));
    // State 1 is unticked and state 2 ticked; AfterBtnOkClicked refuses to register while the
    // state is 1.
    m_agreementSwitch->SetState(1);
    m_agreementSwitch->SetPassMouseEvents(true);
    m_agreementSwitch->setFixedSize(16, 16);
    auto* caption = new QLabel(this);
    caption->setObjectName(QStringLiteral("agreementCaption"));
    caption->setText(QStringLiteral("我同意"));
    caption->setStyleSheet(QStringLiteral("color:rgb(87,100,111);font:12px;"));
    caption->setFixedSize(36, 18);
    m_agreementCaption = caption;
    m_agreementLink = new C_TextButton(this);
    m_agreementLink->setObjectName(QStringLiteral("agreementLink"));
    m_agreementLink->SetText(QStringLiteral(
        "<font color='#2575C1' style=' font-size:12px; '><u>《Vuzuduzi客户端用户协议》</u></font>"));
    m_agreementLink->setFixedSize(173, 18);

    m_confirmButton = MakeConfirmButton(this);

    auto* prompt = new QLabel(this);
    prompt->setObjectName(QStringLiteral("signInPrompt"));
    prompt->setText(QStringLiteral("<font color='#AAAEB2' style=' font-size:12px; '>已有账号？</font>"));
    prompt->setFixedSize(60, 18);
    // The prompt and its link are placed by hand, outside the grid: the prompt is 60 wide from x
    // 20, so the link starts at 80.
    prompt->move(20, 483);
    m_signInPrompt = prompt;
    m_signInLink = MakeLink(this, "signInLink", QStringLiteral("立即登录"), 80, 483);

    // The index is the E number listed in the header, not the order on screen; LayOut decides
    // where a line appears. The temporary byte array behind constData() lives until the call
    // returns.
    for (int i = 0; i < 7; ++i)
        m_errors[i] = MakeErrorLine(this, QStringLiteral("error%1").arg(i).toLatin1().constData());

    LayOut();

    // textEdited reports only the user's typing, not setText() or clear(), so ClearUi has to hide
    // the error lines itself.
    connect(m_phoneEdit, &QLineEdit::textEdited, this, &LoginRegister::Slot_input_mobie_changed);
    connect(m_pictureCodeEdit, &QLineEdit::textEdited, this, &LoginRegister::Slot_input_verify_pic_changed);
    connect(m_smsCodeEdit, &QLineEdit::textEdited, this, &LoginRegister::Slot_input_verify_code_changed);
    connect(m_passwordEdit, &QLineEdit::textEdited, this, &LoginRegister::Slot_input_PSW_changed);
    connect(m_sendCodeButton, &MyButtonAlphaBack::clicked, this,
            &LoginRegister::Slot_mbtn_send_verify_code_clicked);
    connect(m_confirmButton, &MyButtonAlphaBack::clicked, this, &LoginRegister::AfterBtnOkClicked);
    connect(m_agreementSwitch, &My_button::clicked, this,
            &LoginRegister::Slot_btn_accept_user_agreement_clicked);
    connect(m_agreementLink, &C_TextButton::clicked, this, &LoginRegister::Slot_ql_user_agreement_clicked);
    connect(m_signInLink, &C_TextButton::clicked, this, &LoginRegister::Slot_btn_login_now_clicked);
}

// Places the widgets on numbered grid rows, with the error line of a field on the row right below
// it: phone on 6 and its line on 7, password on 15 and its line on 16. The rows given a minimum
// height here are mostly the gaps between these pairs; row 19 instead belongs to the service's
// answer, so it keeps 20 pixels even while that line is hidden.
void LoginRegister::LayOut() {
    m_layout = MakeFormGrid(this);
    for (int row : {2, 5, 8, 11, 14, 19, 22})
        m_layout->setRowMinimumHeight(row, 20);
    m_layout->setRowMinimumHeight(17, 30);
    // The three columns make 60 + 56 + 104 = 220 at least. A code editor spans the first two (116)
    // and its button takes the third.
    m_layout->setColumnMinimumWidth(1, 60);
    m_layout->setColumnMinimumWidth(2, 56);
    m_layout->setColumnMinimumWidth(3, 104);

    m_layout->addWidget(m_title, 1, 1, 1, 3, Qt::AlignCenter);
    m_layout->addWidget(m_errors[0], 4, 1, 1, 3);
    m_layout->addWidget(m_phoneEdit, 6, 1, 1, 3);
    m_layout->addWidget(m_errors[1], 7, 1, 1, 3);
    m_layout->addWidget(m_pictureCodeEdit, 9, 1, 1, 2);
    m_layout->addWidget(m_pictureCodeButton, 9, 3);
    m_layout->addWidget(m_errors[3], 10, 1, 1, 3);
    m_layout->addWidget(m_smsCodeEdit, 12, 1, 1, 2);
    m_layout->addWidget(m_sendCodeButton, 12, 3);
    m_layout->addWidget(m_errors[4], 13, 1, 1, 3);
    m_layout->addWidget(m_passwordEdit, 15, 1, 1, 3);
    m_layout->addWidget(m_errors[2], 16, 1, 1, 3);
    m_layout->addWidget(m_confirmButton, 18, 1, 1, 3);
    m_layout->addWidget(m_errors[6], 19, 1, 1, 3);
    // The tick and its caption share one cell, aligned to opposite sides: 16 + 36 pixels in a
    // column of at least 60 leave a gap of 8 or more.
    m_layout->addWidget(m_agreementSwitch, 20, 1, Qt::AlignLeft);
    m_layout->addWidget(m_agreementCaption, 20, 1, Qt::AlignRight);
    m_layout->addWidget(m_agreementLink, 20, 2, 1, 2);
    m_layout->addWidget(m_errors[5], 21, 1, 1, 3);
}

// LoginScreen::ShowForm calls this whenever it shows the form, so the agreement has to be ticked
// anew each time.
void LoginRegister::ClearUi() {
    m_phoneEdit->clear();
    m_passwordEdit->clear();
    m_pictureCodeEdit->clear();
    m_smsCodeEdit->clear();
    m_pictureCodeButton->Slot_ClearUI();
    m_agreementSwitch->SetState(1);
    for (LoginErrorInfo* line : m_errors)
        line->hide();
}

// Sets only the button's look: ready at exactly 11 characters of phone number and 5 of picture
// code. The click handler makes its own checks, including whether the picture code is right.
void LoginRegister::UpdateSendCodeReadiness() {
    m_sendCodeButton->ApplyStyles(m_phoneEdit->text().size() == 11 && m_pictureCodeEdit->text().size() == 5);
}

void LoginRegister::Slot_input_mobie_changed(QString) {
    m_errors[1]->hide();
    m_errors[6]->hide();
    UpdateSendCodeReadiness();
}

void LoginRegister::Slot_input_verify_pic_changed(QString) {
    m_errors[3]->hide();
    m_errors[6]->hide();
    UpdateSendCodeReadiness();
}

void LoginRegister::Slot_input_verify_code_changed(QString) {
    m_errors[4]->hide();
    m_errors[6]->hide();
}

void LoginRegister::Slot_input_PSW_changed(QString) {
    m_errors[2]->hide();
    m_errors[6]->hide();
}

void LoginRegister::Slot_mbtn_send_verify_code_clicked() {
    if (m_sendingCode)
        return;
    const QString phone = m_phoneEdit->text();
    if (phone.size() < 11) {
        ShowLine(m_errors[1], QStringLiteral("错误的手机号"));
        return;
    }
    const QString picture = m_pictureCodeEdit->text();
    // The length is tested first, so CheckCode is not called for a text shorter than 5 characters.
    if (picture.size() < 5 || !m_pictureCodeButton->CheckCode(picture.simplified())) {
        ShowLine(m_errors[3], QStringLiteral("图片验证码错误"));
        return;
    }
    // Set before the call starts and cleared in the callback on success and failure alike; a path
    // that left it set would block the button for good. The work lambda holds only the copied
    // phone number, as widgets must not be read off the GUI thread.
    m_sendingCode = true;
    CallExecutor::Pool().Run(
        this,
        [phone] { return RequestCode(phone, &Login2_DataDriver::API_RequestIdentifyingCodeForRegister); },
        [this](const CodeRequest& outcome) {
            m_sendingCode = false;
            if (outcome.sent) {
                // The cool-down starts only after a code was really sent, so a failed request can
                // be repeated at once.
                m_sendCodeButton->Slot_start_cool_down();
                return;
            }
            const QString text = ElideByWidth(outcome.errorText, 30);
            // A message about the verification code or an expired session becomes a fixed "try
            // again" under the SMS field; other messages appear as received under the phone
            // number.
            if (text.contains(QStringLiteral("验证码")) || text.contains(QStringLiteral("session过期")))
                ShowLine(m_errors[4], QStringLiteral("获取验证码失败，请重试"));
            else
                ShowLine(m_errors[1], text);
        });
}

void LoginRegister::AfterBtnOkClicked() {
    if (m_confirming)
        return;
    m_errors[6]->hide();
    const QString phone = m_phoneEdit->text();
    if (phone.size() <= 10) {
        ShowLine(m_errors[1], QStringLiteral("错误的手机号"));
        return;
    }
    if (m_smsCodeEdit->text().isEmpty()) {
        ShowLine(m_errors[4], QStringLiteral("请填入短信验证码"));
        return;
    }
    // Lengths 8 and 22 pass, 7 and 23 are refused.
    const int length = m_passwordEdit->text().simplified().size();
    if (length < 8 || length > 22) {
        ShowLine(m_errors[2], QStringLiteral("请输入密码(长度8-22)"));
        return;
    }
    if (m_agreementSwitch->GetState() == 1) {
        ShowLine(m_errors[5], QStringLiteral("您还未同意用户协议"));
        return;
    }
    // The outcome arrives through the driver's answer signal, before the call's own end.
    m_confirming = true;
    // The init-captures copy the editors' texts here, before the worker runs. The form has a
    // single password field, so the same text fills both password arguments.
    CallExecutor::Pool().Run(
        this,
        [phone, code = m_smsCodeEdit->text(), password = m_passwordEdit->text()] {
            return Login2_DataDriver::Instance()->API_WR_Register(phone, code, password, password);
        },
        [this](bool) { m_confirming = false; });
}

// The driver's signal also carries answers to other calls, so anything not marked "Register" in
// both sender and method is passed over.
void LoginRegister::Slot_RecvResult(QString sender, QString method, QString json) {
    if (sender != QLatin1String("Register") || method != QLatin1String("Register"))
        return;
    bool success = false;
    QString errMsg;
    if (!ReadAnswer(json, success, errMsg))
        return;
    // The phone number travels on to LoginScreen::Slot_SwitchToLogin, which puts it into the user
    // edit.
    if (success)
        emit signal_go_to_login_clicked(m_phoneEdit->text());
    else
        ShowLine(m_errors[6], ElideByWidth(errMsg, 30));
}

void LoginRegister::Slot_btn_accept_user_agreement_clicked() {
    m_agreementSwitch->SetState(m_agreementSwitch->GetState() == 1 ? 2 : 1);
    m_errors[5]->hide();
}

// Unlike the click handler this never unticks: a confirmation that comes when the switch is
// already at 2 leaves it there.
void LoginRegister::Slot_user_agreement_confirmed() {
    if (m_agreementSwitch->GetState() == 1)
        m_agreementSwitch->SetState(2);
    m_errors[5]->hide();
}

void LoginRegister::Slot_ql_user_agreement_clicked() {
    emit signal_show_user_agreement();
}

// The empty text tells the sign-in window that there is no new account, so its user edit stays as
// it is.
void LoginRegister::Slot_btn_login_now_clicked() {
    emit signal_go_to_login_clicked(QString());
}

void LoginRegister::Slot_role_choosed(int role) {
    if (role > 0)
        m_errors[0]->hide();
}
