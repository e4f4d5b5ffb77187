#pragma once

#include <QString>
#include <QWidget>

class C_TextButton;
class LoginErrorInfo;
class LoginScreen_LoginButton;
class MyQLineEdit_C;
class My_button_Style_B;
class QGridLayout;
class UI_LocalVerifyPicCodeButton;
class UI_SendVerifyCodeButton;

// The phone registration form of the sign-in window (form 1): phone number, a picture code drawn by the
// client, an SMS code from the login service, a password and the user agreement. The form checks the fields,
// calls the login driver on the service-call pool and reads the outcome from the driver's answer signal.
class LoginRegister : public QWidget {
    Q_OBJECT
public:
    explicit LoginRegister(QWidget* parent);

    // Empties the fields, the picture code and the error lines, and unticks the agreement.
    void ClearUi();

signals:
    void signal_go_to_login_clicked(QString phone);
    // Nothing in the client shows the agreement text; whoever does connects here.
    void signal_show_user_agreement();

public slots:
    void Slot_input_mobie_changed(QString text);
    void Slot_input_verify_pic_changed(QString text);
    void Slot_input_verify_code_changed(QString text);
    void Slot_input_PSW_changed(QString text);
    void Slot_mbtn_send_verify_code_clicked();
    void AfterBtnOkClicked();
    void Slot_RecvResult(QString sender, QString method, QString json);
    void Slot_btn_accept_user_agreement_clicked();
    void Slot_user_agreement_confirmed();
    void Slot_ql_user_agreement_clicked();
    void Slot_btn_login_now_clicked();
    void Slot_role_choosed(int role);

private:
    void InitUi();
    void LayOut();
    void UpdateSendCodeReadiness();

    QGridLayout* m_layout = nullptr;
    QWidget* m_title = nullptr;
    MyQLineEdit_C* m_phoneEdit = nullptr;
    MyQLineEdit_C* m_passwordEdit = nullptr;
    MyQLineEdit_C* m_pictureCodeEdit = nullptr;
    UI_LocalVerifyPicCodeButton* m_pictureCodeButton = nullptr;
    MyQLineEdit_C* m_smsCodeEdit = nullptr;
    UI_SendVerifyCodeButton* m_sendCodeButton = nullptr;
    My_button_Style_B* m_agreementSwitch = nullptr;
    QWidget* m_agreementCaption = nullptr;
    C_TextButton* m_agreementLink = nullptr;
    LoginScreen_LoginButton* m_confirmButton = nullptr;
    QWidget* m_signInPrompt = nullptr;
    C_TextButton* m_signInLink = nullptr;
    // A request of the button is on its way: another click of it starts nothing.
    bool m_sendingCode = false;
    bool m_confirming = false;
    // E0 role, E1 phone, E2 password, E3 picture code, E4 SMS code, E5 agreement, E6 the service's answer.
    LoginErrorInfo* m_errors[7] = {};
};
