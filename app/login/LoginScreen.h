#pragma once

#include "MoveWidget_Base.h"

#include <QMap>
#include <QRect>
#include <QString>

#include <string>

class C_TextButton;
class LoginFindPsw;
class LoginRegister;
class MyQLineEdit_B;
class My_button;
class My_button_Style_B;
class QLabel;
class Ui_LoginSourceChooser;
class ZB_Stting;

// The client's sign-in window: a frameless 280 x 700 window (page 4) holding the sign-in form and, in the
// same place, the registration and password-recovery forms.
//
// A sign-in runs on an ordered executor of its own (CallExecutor) in two stages, the login service and then
// the design service, as no account's work until the design service's token begins the account's session;
// the window follows it by the login driver's busy flag, which its one 200 ms timer polls. The sign-in
// touches no widget: it works on the texts handed over at the start and answers through queued signals, and
// the program's end ends its waits. On success the page manager builds the edition (signal_call_login_after_succ) before the window
// shows the user and hides itself (send_message(1)).
//
// The stored account and the two switches come from the live user configuration of the common data driver.
// The password is kept only while "remember" is on, and then only in the system secret store.
class LoginScreen : public MoveWidget_Base {
    Q_OBJECT
public:
    LoginScreen();
    ~LoginScreen() override;

    // The account (local 8-bit text) goes into the user edit first, which empties the password edit; then
    // the password.
    void SetUserAndPassword(std::string account, std::string password);
    // Empties the password edit unless "remember" is on: after a sign-out the window holds no password the
    // user did not ask to keep.
    void ForgetPasswordUnlessRemembered();
    // True while the form holds the account (local 8-bit text) and no password: nothing typed over it.
    bool HoldsOnlyAccount(const std::string& account) const;
    // 2 Interior, 3 Generic, 4 Interior co-work.
    void ChooseLoginSource(int source);
    // 0 the sign-in form, 1 registration, 2 password recovery; the form shown is reset.
    void ShowForm(int form);
    // The registration and the password-recovery form, built on first use.
    LoginRegister* RegisterForm();
    LoginFindPsw* RecoveryForm();

signals:
    void send_message(int code);
    void signal_call_login_after_succ();

public slots:
    void m_Login();
    void m_Login(int ignored);
    void m_Register();
    void m_Back_password();
    void Slot_SwitchToLogin(QString text);
    void m_message(int code);
    void m_close();
    void m_show_mini();
    void username_change(QString text);
    void password_change(QString text);
    void m_click_remember_password();
    void m_click_auto_start();
    void m_notlogin();
    void m_Modify_password();
    void m_Not_Login_Help();

protected:
    void timerEvent(QTimerEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void InitUi();
    void BuildSignInPanel();
    void BuildBusyPanel();
    void ConnectUi();
    void LoadSavedLogin();
    void StartLoginThread(const QString& user, const QString& password);
    // The live user configuration; null before the common data driver has made it.
    static ZB_Stting* Config();

    QWidget* m_logo = nullptr;
    QWidget* m_avatarFrame = nullptr;
    My_button* m_closeButton = nullptr;
    My_button* m_miniButton = nullptr;
    QWidget* m_signInPanel = nullptr;
    QWidget* m_inputArea = nullptr;
    Ui_LoginSourceChooser* m_sourceChooser = nullptr;
    MyQLineEdit_B* m_userEdit = nullptr;
    MyQLineEdit_B* m_passwordEdit = nullptr;
    My_button_Style_B* m_rememberSwitch = nullptr;
    My_button_Style_B* m_autoStartSwitch = nullptr;
    My_button* m_loginButton = nullptr;
    QLabel* m_errorLine = nullptr;
    QWidget* m_busyPanel = nullptr;
    QLabel* m_greetingLine = nullptr;
    QLabel* m_busyText = nullptr;
    My_button* m_busyAnimation = nullptr;
    LoginRegister* m_registerForm = nullptr;
    LoginFindPsw* m_recoveryForm = nullptr;
    C_TextButton* m_registerLink = nullptr;
    C_TextButton* m_recoveryLink = nullptr;
    C_TextButton* m_supportLine = nullptr;

    void PlaceForm(QWidget* form, const char* name, int key);

    QMap<int, QWidget*> m_forms;
    int m_timerId = 0;
    int m_busyStep = 0;
    QRect m_screenRect;
};
