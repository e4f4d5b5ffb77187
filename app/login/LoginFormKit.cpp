/*
 * Builds the widgets that the account forms have in common and reads the service's answer. The
 * widgets come back already owned by the parent, so callers keep plain pointers and delete
 * nothing; their pixel sizes are fixed and have to agree with each other and with the form's grid.
 * The editor makers only fill an EditSetup and leave the work to MakeEdit. ReadAnswer stands
 * apart: it turns the JSON text into a success flag and an error text.
 */
#include "LoginFormKit.h"
#include "C_TextButton.h"
#include "LoginErrorInfo.h"
#include "LoginScreen_LoginButton.h"
#include "MyQLineEdit_C.h"
#include "ReplyBounds.h"
#include "ReplyText.h"
#include "UI_LocalVerifyPicCodeButton.h"
#include "UI_SendVerifyCodeButton.h"
#include "UiHelpers.h"

#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include <json/value.h>

namespace LoginFormKit {

namespace {
// Starts at the brace, because CodeButtonStyle puts the selector in front. Only the right corners
// are rounded, to meet an editor that is rounded on the left.
const char kCodeButtonLook[] =
    "{background: rgb(%1);border:0px solid rgb(150,149,146);border-top-right-radius: "
    "4px;border-bottom-right-radius: 4px;}";
const char kCodeButtonCaption[] = "color: rgb(68,68,68);font:12px;";

const char kUserIcon[] = ":images/kiv_interior/login/v1/ic_user_name.png";
const char kPasswordIcon[] = ":images/kiv_interior/login/v1/ic_user_password.png";
const char kCodeIcon[] = ":images/kiv_interior/login/v1/ic_verify_code.png";

QString CodeButtonStyle(const char* className, const char* background) {
    // A background of 157,171,186 becomes rgb(157,171,186). A leading dot in the class name limits
    // the rule to that exact class, without its subclasses.
    return QString::fromLatin1(className) +
           QString::fromLatin1(kCodeButtonLook).arg(QString::fromLatin1(background));
}

// The look of an editor that a button completes on its right.
QString LeftEditStyle() {
    // The side padding of 25 pixels keeps the text clear of the code icon, which ends at 18 (6
    // plus 12).
    return QStringLiteral(
        ".MyQLineEdit_C {border: 1px solid rgb(255,255,255);border-top-left-radius: "
        "4px;border-bottom-left-radius: 4px;padding: 0px 25px;background: "
        "rgb(255,255,255);selection-background-color: darkgray;color:rgb(153,153,153);font:12px;"
        "}QLineEdit:hover{ border: 1px solid rgb(222,222,222); }");
}

// One editor: its length limit, the characters it takes, its look, its grey placeholder and its icon.
struct EditSetup {
    // The makers fill this by position, so a field that is added or moved here changes the braced
    // lists below. The character pointers are read while MakeEdit runs and are not kept.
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

MyQLineEdit_C* MakeEdit(QWidget* parent, const EditSetup& setup) {
    auto* edit = new MyQLineEdit_C(parent);
    edit->setObjectName(QString::fromLatin1(setup.name));
    edit->setMaxLength(setup.maxLength);
    // The validator matches the whole text and rejects a keystroke outside the pattern, while an
    // empty field stays possible. setValidator takes no ownership, so it is the parent argument
    // that frees the validator with the editor.
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(setup.pattern)), edit));
    edit->setStyleSheet(setup.style);
    if (setup.password) {
        QFont font = edit->font();
        font.setPointSize(10);
        edit->setFont(font);
        edit->setEchoMode(QLineEdit::Password);
    }
    edit->SetPlaceholderLabel(setup.placeholder, setup.placeholderStyle, QRect(30, 6, 180, 20));
    edit->SetIcon(QString::fromLatin1(setup.icon), setup.iconRect);
    edit->setFixedSize(setup.width, 30);
    return edit;
}
} // namespace

QString FullEditStyle(const char* textColour) {
    // The border is 1 pixel wide with and without the mouse over it, so hovering moves nothing.
    return QStringLiteral(
               ".MyQLineEdit_C {border: 1px solid rgb(238,243,245);border-radius: 4px;padding: 0px "
               "25px;background: rgb(255,255,255);selection-background-color: darkgray;color:rgb(%1);"
               "font:12px;}QLineEdit:hover{ border: 1px solid rgb(222,222,222); }")
        .arg(QString::fromLatin1(textColour));
}

QLabel* MakeTitle(QWidget* parent, const QString& text) {
    auto* title = new QLabel(parent);
    title->setObjectName(QStringLiteral("title"));
    title->setText(text);
    title->setStyleSheet(QStringLiteral("color:rgb(227,227,227);font:22px;"));
    title->setFixedSize(100, 22);
    title->setAlignment(Qt::AlignCenter);
    return title;
}

MyQLineEdit_C* MakePhoneEdit(QWidget* parent, const QString& style, const QString& placeholderStyle) {
    return MakeEdit(parent, {"phoneEdit", 11, "[0-9]+", style, QStringLiteral("输入手机号"), placeholderStyle,
                             kUserIcon, QRect(6, 9, 14, 14), 223, false});
}

MyQLineEdit_C* MakePictureCodeEdit(QWidget* parent, const QString& placeholderStyle) {
    return MakeEdit(parent, {"pictureCodeEdit", 5, "[@A-Za-z0-9!#$%^&*.~]+", LeftEditStyle(),
                             QStringLiteral("图片验证码"), placeholderStyle, kCodeIcon, QRect(6, 10, 12, 12),
                             116, false});
}

MyQLineEdit_C* MakeSmsCodeEdit(QWidget* parent, const QString& placeholderStyle) {
    return MakeEdit(parent, {"smsCodeEdit", 8, "[0-9]+", LeftEditStyle(), QStringLiteral("输入验证码"),
                             placeholderStyle, kCodeIcon, QRect(6, 10, 12, 12), 116, false});
}

MyQLineEdit_C* MakePasswordEdit(QWidget* parent, const char* name, const char* pattern, const QString& style,
                                const QString& placeholder, const QString& placeholderStyle) {
    // Name and pattern come from the caller, because a form with two password editors needs two
    // object names.
    return MakeEdit(parent, {name, 22, pattern, style, placeholder, placeholderStyle, kPasswordIcon,
                             QRect(8, 10, 12, 12), 223, true});
}

QGridLayout* MakeFormGrid(QWidget* form) {
    auto* grid = new QGridLayout(form);
    ZeroGridLayoutSpacing(grid);
    for (int row = 0; row <= 29; ++row)
        grid->setRowStretch(row, 0);
    for (int column = 0; column <= 4; ++column)
        grid->setColumnStretch(column, 0);
    // The only stretch lies in row 31 and column 6, so a larger window adds its room there and the
    // fields stay together at the top left.
    grid->setRowStretch(31, 1);
    grid->setColumnStretch(6, 1);
    grid->setRowMinimumHeight(0, 33);
    grid->setColumnMinimumWidth(0, 28);
    return grid;
}

UI_LocalVerifyPicCodeButton* MakePictureCodeButton(QWidget* parent) {
    auto* button = new UI_LocalVerifyPicCodeButton(parent);
    button->setObjectName(QStringLiteral("pictureCodeButton"));
    button->setStyleSheet(CodeButtonStyle("UI_LocalVerifyPicCodeButton", "157,171,186"));
    // 107 beside a 116-pixel code editor makes 223, the width of a full-row editor.
    button->setFixedSize(107, 30);
    return button;
}

UI_SendVerifyCodeButton* MakeSendCodeButton(QWidget* parent) {
    auto* button = new UI_SendVerifyCodeButton(parent);
    button->setObjectName(QStringLiteral("sendCodeButton"));
    const QString normal = CodeButtonStyle(".UI_SendVerifyCodeButton", "157,171,186");
    const QString ready = CodeButtonStyle(".UI_SendVerifyCodeButton", "234,234,234");
    const QString caption = QString::fromLatin1(kCodeButtonCaption);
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
    // Hidden from the start, so the grid gives its row no height until there is an error.
    line->hide();
    return line;
}

void ShowLine(LoginErrorInfo* line, const QString& text) {
    // The order matters: setting an empty text hides the line, and show() then brings it back.
    line->ShowErrorText(text);
    line->show();
}

C_TextButton* MakeLink(QWidget* parent, const char* name, const QString& caption, int x, int y) {
    auto* link = new C_TextButton(parent);
    link->setObjectName(QString::fromLatin1(name));
    // The caption goes into the markup unchanged, so one with an angle bracket or an ampersand
    // must come escaped.
    link->SetText(
        QStringLiteral("<font color='#AAAEB2' style=' font-size:12px; '><u>%1</u></font>").arg(caption));
    link->setFixedSize(60, 18);
    link->move(x, y);
    return link;
}

bool ReadAnswer(const QString& json, bool& success, QString& errMsg) {
    Json::Value root;
    // Valid JSON that is an array or a number is refused too, since the fields are read by name.
    // On false both outputs keep the caller's values.
    if (!ParseReply(ReplyKind::Fields, QStringLiteral("account form"), json, root) || !root.isObject())
        return false;
    // The return value says only that the answer was readable: a refusal with success false still
    // returns true.
    success = ReplyText::BoolOf(root, "success");
    errMsg = ReplyText::TextOf(root, "errMsg");
    return true;
}

} // namespace LoginFormKit
