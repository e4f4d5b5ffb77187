#pragma once

#include <QString>
#include <QWidget>

class C_TextButton;
class LoginErrorInfo;
class LoginScreen_LoginButton;
class MyQLineEdit_C;
class QGridLayout;
class UI_LocalVerifyPicCodeButton;
class UI_SendVerifyCodeButton;

// The password-recovery form of the sign-in window (form 2), the twin of the registration form: the account's
// phone number, the client's picture code, an SMS code and the new password twice. The outcome of the change
// arrives through the login driver's answer signal. The requests run on the service-call pool, never on the
// GUI thread.
class LoginFindPsw : public QWidget {
    Q_OBJECT
public:
    explicit LoginFindPsw(QWidget* parent);

    // Empties the phone, both passwords and the SMS code and resets the picture; the typed picture code and
    // its error line stay.
    void ClearUi();

signals:
    void signal_go_to_login_clicked(QString phone);

public slots:
    void Slot_input_mobie_changed(QString text);
    void Slot_input_verify_pic_changed(QString text);
    void Slot_input_verify_code_changed(QString text);
    void Slot_input_PSW_changed(QString text);
    void Slot_input_PSW_2_changed(QString text);
    void Slot_mbtn_send_verify_code_clicked();
    void AfterBtnOkClicked();
    void Slot_RecvResult(QString sender, QString method, QString json);
    void Slot_btn_login_now_clicked();

private:
    void InitUi();
    void LayOut();

    QGridLayout* m_layout = nullptr;
    QWidget* m_title = nullptr;
    MyQLineEdit_C* m_phoneEdit = nullptr;
    MyQLineEdit_C* m_passwordEdit = nullptr;
    MyQLineEdit_C* m_repeatEdit = nullptr;
    MyQLineEdit_C* m_pictureCodeEdit = nullptr;
    UI_LocalVerifyPicCodeButton* m_pictureCodeButton = nullptr;
    MyQLineEdit_C* m_smsCodeEdit = nullptr;
    UI_SendVerifyCodeButton* m_sendCodeButton = nullptr;
    LoginScreen_LoginButton* m_confirmButton = nullptr;
    C_TextButton* m_backLink = nullptr;
    // A request of the button is on its way: another click of it starts nothing.
    bool m_sendingCode = false;
    bool m_confirming = false;
    // F0 phone, F1 new password, F2 repeat, F3 picture code, F4 SMS code, F5 the service's answer.
    LoginErrorInfo* m_errors[6] = {};
};
