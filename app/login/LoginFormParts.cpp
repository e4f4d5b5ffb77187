/*
 * Makes the editors, buttons, error lines and links of an account form in one look and reads the
 * service's answer. For an editor the caller describes it in an EditSpec, and MakeEdit returns it
 * finished and owned by the parent. Nothing is kept between calls. Several functions have the same
 * names and parameters as in LoginFormKit, so a source file that opens both namespaces with using
 * makes those calls ambiguous.
 */
#include "LoginFormParts.h"
#include "C_TextButton.h"
#include "JsonParse.h"
#include "LoginErrorInfo.h"
#include "LoginScreen_LoginButton.h"
#include "MyQLineEdit_C.h"
#include "ReplyText.h"
#include "UI_LocalVerifyPicCodeButton.h"
#include "UI_SendVerifyCodeButton.h"

#include <QFont>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include <json/value.h>

namespace LoginFormParts {

namespace {
const char kCodeButtonLook[] =
    "{background: rgb(%1);border:0px solid rgb(150,149,146);border-top-right-radius: "
    "4px;border-bottom-right-radius: 4px;}";
const char kCodeButtonCaption[] = "color: rgb(68,68,68);font:12px;";

// A background of 234,234,234 ends up as rgb(234,234,234); the class name in front is the
// selector, with a leading dot for the exact class only.
QString CodeButtonStyle(const char* className, const char* background) {
    return QString::fromLatin1(className) +
           QString::fromLatin1(kCodeButtonLook).arg(QString::fromLatin1(background));
}
} // namespace

QString FullEditStyle(const char* textColour) {
    return QStringLiteral(
               ".MyQLineEdit_C {border: 1px solid rgb(238,243,245);border-radius: 4px;padding: 0px "
               "25px;background: rgb(255,255,255);selection-background-color: darkgray;color:rgb(%1);"
               "font:12px;}QLineEdit:hover{ border: 1px solid rgb(222,222,222); }")
        .arg(QString::fromLatin1(textColour));
}

// For an editor with a button at its right edge: only the left corners are round, and the button's
// look rounds the right ones.
QString LeftEditStyle() {
    return QStringLiteral(
        ".MyQLineEdit_C {border: 1px solid rgb(255,255,255);border-top-left-radius: "
        "4px;border-bottom-left-radius: 4px;padding: 0px 25px;background: "
        "rgb(255,255,255);selection-background-color: darkgray;color:rgb(153,153,153);font:12px;"
        "}QLineEdit:hover{ border: 1px solid rgb(222,222,222); }");
}

MyQLineEdit_C* MakeEdit(QWidget* parent, const EditSpec& spec) {
    auto* edit = new MyQLineEdit_C(parent);
    edit->setObjectName(QString::fromLatin1(spec.name));
    edit->setMaxLength(spec.maxLength);
    // The second argument makes the editor the validator's owner; setValidator itself takes no
    // ownership.
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(spec.pattern)), edit));
    edit->setStyleSheet(spec.style);
    if (spec.password) {
        QFont font = edit->font();
        font.setPointSize(10);
        edit->setFont(font);
        edit->setEchoMode(QLineEdit::Password);
    }
    edit->SetPlaceholderLabel(spec.placeholder, spec.placeholderStyle, QRect(30, 6, 180, 20));
    edit->SetIcon(QString::fromLatin1(spec.icon), spec.iconRect);
    // The height of 30 is that of the two code buttons, so they line up in one row.
    edit->setFixedSize(spec.width, 30);
    return edit;
}

UI_LocalVerifyPicCodeButton* MakePictureCodeButton(QWidget* parent) {
    auto* button = new UI_LocalVerifyPicCodeButton(parent);
    button->setObjectName(QStringLiteral("pictureCodeButton"));
    button->setStyleSheet(CodeButtonStyle("UI_LocalVerifyPicCodeButton", "157,171,186"));
    button->setFixedSize(107, 30);
    return button;
}

UI_SendVerifyCodeButton* MakeSendCodeButton(QWidget* parent) {
    auto* button = new UI_SendVerifyCodeButton(parent);
    button->setObjectName(QStringLiteral("sendCodeButton"));
    const QString normal = CodeButtonStyle(".UI_SendVerifyCodeButton", "157,171,186");
    const QString ready = CodeButtonStyle(".UI_SendVerifyCodeButton", "234,234,234");
    const QString caption = QString::fromLatin1(kCodeButtonCaption);
    // Both looks share the caption style; ready differs from normal only in the background.
    button->SetStyles(normal, normal, caption, ready, ready, caption);
    button->SetText(QStringLiteral("获取短信验证码"));
    button->setFixedSize(107, 30);
    return button;
}

LoginScreen_LoginButton* MakeConfirmButton(QWidget* parent) {
    auto* button = new LoginScreen_LoginButton(parent);
    button->setObjectName(QStringLiteral("confirmButton"));
    button->SetText(QStringLiteral("确        认"));
    button->SetPassMouseEvents(true);
    button->setFixedSize(223, 40);
    return button;
}

LoginErrorInfo* MakeErrorLine(QWidget* parent, const char* name) {
    auto* line = new LoginErrorInfo(parent);
    line->setObjectName(QString::fromLatin1(name));
    line->setFixedSize(220, 18);
    // Stays hidden until ShowLine or a non-empty text shows it.
    line->hide();
    return line;
}

void ShowLine(LoginErrorInfo* line, const QString& text) {
    line->ShowErrorText(text);
    // Needed for an empty text, which hides the line in the step before.
    line->show();
}

C_TextButton* MakeLink(QWidget* parent, const char* name, const QString& caption, int x, int y) {
    auto* link = new C_TextButton(parent);
    link->setObjectName(QString::fromLatin1(name));
    // The caption becomes part of the markup, so its special characters must already be escaped.
    link->SetText(
        QStringLiteral("<font color='#AAAEB2' style=' font-size:12px; '><u>%1</u></font>").arg(caption));
    link->setFixedSize(60, 18);
    // x and y count from the parent's top left corner.
    link->move(x, y);
    return link;
}

bool ReadAnswer(const QString& json, bool& success, QString& errMsg) {
    Json::Value root;
    // Refuses text that does not parse and JSON whose root is no object; success and errMsg are
    // then left untouched, so the caller must check the result before reading them.
    if (!ParseJsonText(json, root) || !root.isObject())
        return false;
    success = ReplyText::BoolOf(root, "success");
    errMsg = ReplyText::TextOf(root, "errMsg");
    return true;
}

} // namespace LoginFormParts
