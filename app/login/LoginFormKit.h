#pragma once

#include <QString>

class C_TextButton;
class Login2_DataDriver;
class LoginErrorInfo;
class LoginScreen_LoginButton;
class MyQLineEdit_C;
class QGridLayout;
class QLabel;
class QWidget;
class UI_LocalVerifyPicCodeButton;
class UI_SendVerifyCodeButton;

// What the registration and the password-recovery forms both build, with the looks they share.
namespace LoginFormKit {

// The look of an editor that fills its row; the forms differ only in the text colour.
QString FullEditStyle(const char* textColour);

// The title line of a form.
QLabel* MakeTitle(QWidget* parent, const QString& text);
// The phone number (11 digits at most), the picture code and the SMS code, with the form's look for the
// phone and its placeholder look.
MyQLineEdit_C* MakePhoneEdit(QWidget* parent, const QString& style, const QString& placeholderStyle);
MyQLineEdit_C* MakePictureCodeEdit(QWidget* parent, const QString& placeholderStyle);
MyQLineEdit_C* MakeSmsCodeEdit(QWidget* parent, const QString& placeholderStyle);
// A password editor (22 characters at most, echo hidden) taking the characters of the pattern.
MyQLineEdit_C* MakePasswordEdit(QWidget* parent, const char* name, const char* pattern, const QString& style,
                                const QString& placeholder, const QString& placeholderStyle);
// The form's grid: no spacing; rows 0-29 and columns 0-4 keep their size, row 31 and column 6 take the rest;
// a 33-pixel top row and a 28-pixel left column.
QGridLayout* MakeFormGrid(QWidget* form);
UI_LocalVerifyPicCodeButton* MakePictureCodeButton(QWidget* parent);
UI_SendVerifyCodeButton* MakeSendCodeButton(QWidget* parent);
LoginScreen_LoginButton* MakeConfirmButton(QWidget* parent);
LoginErrorInfo* MakeErrorLine(QWidget* parent, const char* name);
// Gives the line its text and shows it, with its mark also when the text is empty.
void ShowLine(LoginErrorInfo* line, const QString& text);
C_TextButton* MakeLink(QWidget* parent, const char* name, const QString& caption, int x, int y);

// The "success" and "errMsg" of a JSON answer of the login service; false when the text does not parse.
bool ReadAnswer(const QString& json, bool& success, QString& errMsg);

// What a request for an SMS code came to: sent, or the driver's error text.
struct CodeRequest {
    bool sent = false;
    QString errorText;
};
// Asks the login driver for an SMS code to the phone with one of its two code requests, and takes its error
// text at once, before another request can change it. A worker of the service-call pool, never the GUI thread.
CodeRequest RequestCode(const QString& phone, bool (Login2_DataDriver::*request)(const QString&));

} // namespace LoginFormKit
