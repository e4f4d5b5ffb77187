#pragma once

#include <QRect>
#include <QString>

class C_TextButton;
class LoginErrorInfo;
class LoginScreen_LoginButton;
class MyQLineEdit_C;
class QWidget;
class UI_LocalVerifyPicCodeButton;
class UI_SendVerifyCodeButton;

// The pieces the registration and the password-recovery forms both build, with the looks they share.
namespace LoginFormParts {

// One editor of a form: its length limit, the characters it takes, its look, its grey placeholder and its
// icon.
struct EditSpec {
    const char* name;
    int maxLength;
    const char* pattern;
    QString style;
    QString placeholder;
    QString placeholderStyle;
    const char* icon;
    QRect iconRect;
    int width;
    bool password;
};

// The look of an editor that fills its row; the forms differ only in the text colour.
QString FullEditStyle(const char* textColour);
// The look of an editor that a button completes on its right.
QString LeftEditStyle();

MyQLineEdit_C* MakeEdit(QWidget* parent, const EditSpec& spec);
UI_LocalVerifyPicCodeButton* MakePictureCodeButton(QWidget* parent);
UI_SendVerifyCodeButton* MakeSendCodeButton(QWidget* parent);
LoginScreen_LoginButton* MakeConfirmButton(QWidget* parent);
LoginErrorInfo* MakeErrorLine(QWidget* parent, const char* name);
// Gives the line its text and shows it, with its mark also when the text is empty.
void ShowLine(LoginErrorInfo* line, const QString& text);
C_TextButton* MakeLink(QWidget* parent, const char* name, const QString& caption, int x, int y);

// The "success" and "errMsg" of a JSON answer of the login service; false when the text does not parse.
bool ReadAnswer(const QString& json, bool& success, QString& errMsg);

} // namespace LoginFormParts
