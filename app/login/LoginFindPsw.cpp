/*
 * Runs the form that replaces a forgotten password. Construction makes the widgets, puts them in a
 * grid and connects them. The two buttons check the inputs field by field and stop at the first
 * that fails; only then does a request go to the worker pool, with one flag per button to hold
 * back a second click. The answer to the password change comes back through Slot_RecvResult, which
 * either emits the way to the sign-in form with the phone number or shows the error.
 */
#include "LoginFindPsw.h"
#include "C_TextButton.h"
#include "Login2_DataDriver.h"
#include "LoginErrorInfo.h"
#include "LoginFormKit.h"
#include "LoginScreen_LoginButton.h"
#include "MyQLineEdit_C.h"
#include "ServiceCallOnWorker.h"
#include "TextHelpers.h"
#include "UI_LocalVerifyPicCodeButton.h"
#include "UI_SendVerifyCodeButton.h"

#include <QGridLayout>
#include <QLabel>

using namespace LoginFormKit;

namespace {
const char kPlaceholderStyle[] = "color:rgb(153,153,153);font:12px;";
// The validator matches the whole text, so a space or a symbol cannot be typed into a password.
const char kPasswordChars[] = "[A-Za-z0-9]+";
} // namespace

LoginFindPsw::LoginFindPsw(QWidget* parent) : QWidget(parent) {
    InitUi();
    // Connected after InitUi, because the slot writes to widgets that InitUi makes.
    connect(Login2_DataDriver::Instance(), &Login2_DataDriver::signal_send_result, this,
            &LoginFindPsw::Slot_RecvResult);
}

void LoginFindPsw::InitUi() {
    m_title = MakeTitle(this, QStringLiteral("找回密码"));
    const QString placeholder = QString::fromLatin1(kPlaceholderStyle);
    const QString full = FullEditStyle("153,153,153");
    m_phoneEdit = MakePhoneEdit(this, full, placeholder);
    m_passwordEdit = MakePasswordEdit(this, "passwordEdit", kPasswordChars, full,
                                      QStringLiteral("输入新密码(数字英文8-22位)"), placeholder);
    m_repeatEdit = MakePasswordEdit(this, "repeatEdit", kPasswordChars, full,
                                    QStringLiteral("再次输入新密码(数字英文8-22位)"), placeholder);
    m_pictureCodeEdit = MakePictureCodeEdit(this, placeholder);
    m_pictureCodeButton = MakePictureCodeButton(this);
    m_smsCodeEdit = MakeSmsCodeEdit(this, placeholder);
    m_sendCodeButton = MakeSendCodeButton(this);
    m_confirmButton = MakeConfirmButton(this);
    // Placed by coordinates, outside the grid, so error lines that open do not move it.
    m_backLink = MakeLink(this, "backLink", QStringLiteral("返回登录"), 20, 483);

    // The Latin-1 name is a temporary that lives until the call returns; MakeErrorLine copies it
    // into the object name.
    for (int i = 0; i < 6; ++i)
        m_errors[i] = MakeErrorLine(this, QStringLiteral("error%1").arg(i).toLatin1().constData());

    LayOut();

    // textEdited fires for the user's typing only, not for clear() or setText(), so ClearUi has to
    // hide the error lines itself.
    connect(m_phoneEdit, &QLineEdit::textEdited, this, &LoginFindPsw::Slot_input_mobie_changed);
    connect(m_pictureCodeEdit, &QLineEdit::textEdited, this, &LoginFindPsw::Slot_input_verify_pic_changed);
    connect(m_smsCodeEdit, &QLineEdit::textEdited, this, &LoginFindPsw::Slot_input_verify_code_changed);
    connect(m_passwordEdit, &QLineEdit::textEdited, this, &LoginFindPsw::Slot_input_PSW_changed);
    connect(m_repeatEdit, &QLineEdit::textEdited, this, &LoginFindPsw::Slot_input_PSW_2_changed);
    connect(m_sendCodeButton, &MyButtonAlphaBack::clicked, this,
            &LoginFindPsw::Slot_mbtn_send_verify_code_clicked);
    connect(m_confirmButton, &MyButtonAlphaBack::clicked, this, &LoginFindPsw::AfterBtnOkClicked);
    connect(m_backLink, &C_TextButton::clicked, this, &LoginFindPsw::Slot_btn_login_now_clicked);
}

void LoginFindPsw::LayOut() {
    m_layout = MakeFormGrid(this);
    m_layout->setRowMinimumHeight(2, 40);
    // Rows 5, 8, 11 and 14 are the gaps between the field groups. The rows of error lines get no
    // minimum: a hidden line takes no height, and one that shows pushes the rows below it down by
    // its 18 pixels.
    for (int row : {5, 8, 11, 14, 15, 21})
        m_layout->setRowMinimumHeight(row, 20);
    m_layout->setRowMinimumHeight(18, 30);
    // Column 1 fits the 116-pixel code editors. The 107-pixel code buttons widen column 2 past its
    // minimum of 104, so both columns make 223, the width of the full-row editors.
    m_layout->setColumnMinimumWidth(1, 116);
    m_layout->setColumnMinimumWidth(2, 104);

    m_layout->addWidget(m_title, 1, 1, 1, 3, Qt::AlignCenter);
    m_layout->addWidget(m_phoneEdit, 3, 1, 1, 2);
    m_layout->addWidget(m_errors[0], 4, 1, 1, 2);
    m_layout->addWidget(m_pictureCodeEdit, 6, 1);
    m_layout->addWidget(m_pictureCodeButton, 6, 2);
    m_layout->addWidget(m_errors[3], 7, 1, 1, 2);
    m_layout->addWidget(m_smsCodeEdit, 9, 1);
    m_layout->addWidget(m_sendCodeButton, 9, 2);
    m_layout->addWidget(m_errors[4], 10, 1, 1, 2);
    m_layout->addWidget(m_passwordEdit, 12, 1, 1, 2);
    m_layout->addWidget(m_errors[1], 13, 1, 1, 2);
    m_layout->addWidget(m_repeatEdit, 15, 1, 1, 2);
    m_layout->addWidget(m_errors[2], 16, 1, 1, 2);
    m_layout->addWidget(m_confirmButton, 19, 1, 1, 2);
    m_layout->addWidget(m_errors[5], 20, 1, 1, 2);
}

void LoginFindPsw::ClearUi() {
    m_phoneEdit->clear();
    m_passwordEdit->clear();
    m_repeatEdit->clear();
    m_smsCodeEdit->clear();
    m_pictureCodeButton->Slot_ClearUI();
    for (int i : {0, 1, 2, 4, 5})
        m_errors[i]->hide();
}

void LoginFindPsw::Slot_input_mobie_changed(QString) {
    m_errors[0]->hide();
    m_sendCodeButton->ApplyStyles(m_phoneEdit->text().size() == 11);
}

void LoginFindPsw::Slot_input_verify_pic_changed(QString) {
    m_errors[3]->hide();
    m_errors[5]->hide();
    // With 11 digits and 4 code characters the argument is still false; the fifth character turns
    // it true.
    m_sendCodeButton->ApplyStyles(m_phoneEdit->text().size() == 11 && m_pictureCodeEdit->text().size() == 5);
}

void LoginFindPsw::Slot_input_verify_code_changed(QString) {
    m_errors[4]->hide();
    m_errors[5]->hide();
}

void LoginFindPsw::Slot_input_PSW_changed(QString) {
    m_errors[1]->hide();
}

void LoginFindPsw::Slot_input_PSW_2_changed(QString) {
    m_errors[2]->hide();
}

void LoginFindPsw::Slot_mbtn_send_verify_code_clicked() {
    if (m_sendingCode)
        return;
    const QString phone = m_phoneEdit->text();
    if (phone.size() < 11) {
        ShowLine(m_errors[0], QStringLiteral("错误的手机号"));
        return;
    }
    const QString picture = m_pictureCodeEdit->text();
    if (picture.size() < 5 || !m_pictureCodeButton->CheckCode(picture.simplified())) {
        ShowLine(m_errors[3], QStringLiteral("图片验证码错误"));
        return;
    }
    m_sendingCode = true;
    // The worker gets a copy of the phone and reads no widget; the last lambda touches the
    // widgets, after the request.
    CallExecutor::Pool().Run(
        this, [phone] { return RequestCode(phone, &Login2_DataDriver::APIRequestIdentifyingCode); },
        [this](const CodeRequest& outcome) {
            // Cleared on both outcomes, else the button would stay dead after a failure.
            m_sendingCode = false;
            if (outcome.sent) {
                m_sendCodeButton->Slot_start_cool_down();
                return;
            }
            // Unlike the registration form, the service's text is shown as it is, whatever it says.
            ShowLine(m_errors[0], ElideByWidth(outcome.errorText, 30));
        });
}

void LoginFindPsw::AfterBtnOkClicked() {
    if (m_confirming)
        return;
    const QString phone = m_phoneEdit->text();
    if (phone.size() <= 10) {
        ShowLine(m_errors[0], QStringLiteral("错误的手机号"));
        return;
    }
    if (m_smsCodeEdit->text().isEmpty()) {
        ShowLine(m_errors[4], QStringLiteral("请填入验证码"));
        return;
    }
    const QString password = m_passwordEdit->text().simplified();
    // 7 characters fail, 8 and 22 pass.
    if (password.size() < 8 || password.size() > 22) {
        ShowLine(m_errors[1], QStringLiteral("请输入密码(长度8-22)"));
        return;
    }
    const QString repeat = m_repeatEdit->text().simplified();
    if (repeat != password) {
        m_errors[2]->SetErrorText(QStringLiteral("2次输入的密码有误，请重新输入"));
        return;
    }
    // The outcome arrives through the driver's answer signal, before the call's own end.
    m_confirming = true;
    CallExecutor::Pool().Run(
        this,
        [phone, code = m_smsCodeEdit->text(), password, repeat] {
            return Login2_DataDriver::Instance()->APISetForgetPwd(phone, code, password, repeat);
        },
        [this](bool) { m_confirming = false; });
}

void LoginFindPsw::Slot_RecvResult(QString sender, QString method, QString json) {
    // An answer under another sender or method name is not for this form; the comparison is
    // case-sensitive.
    if (sender != QLatin1String("finsPSW") || method != QLatin1String("SetForgetPwd"))
        return;
    bool success = false;
    QString errMsg;
    if (!ReadAnswer(json, success, errMsg))
        return;
    // The fallback text is needed because SetErrorText hides the line on an empty one.
    if (success)
        emit signal_go_to_login_clicked(m_phoneEdit->text());
    else
        m_errors[5]->SetErrorText(errMsg.isEmpty() ? QStringLiteral("未知错误") : errMsg);
}

void LoginFindPsw::Slot_btn_login_now_clicked() {
    // The link hands over no phone, unlike the return after a changed password.
    emit signal_go_to_login_clicked(QString());
}
