/*
 * Shows one line of red text beside an error mark and ties the line's visibility to the text:
 * setting an empty text hides it.
 */
#include "LoginErrorInfo.h"
#include "UiHelpers.h"

namespace {
const char kStyle[] = "color:rgb(188,33,33);font:12px;";
} // namespace

LoginErrorInfo::LoginErrorInfo(QWidget* parent) : QLabel(parent) {
    // The indent keeps the text clear of the mark at x 0.
    setIndent(20);
    setStyleSheet(QString::fromLatin1(kStyle));
    auto* mark = new QWidget(this);
    mark->setObjectName(QStringLiteral("errorMark"));
    SetBackgroundImage(mark, QStringLiteral(":images/kivvr/login/v1/ic_error.png"), 0, true);
    mark->move(0, 0);
}

void LoginErrorInfo::SetErrorText(const QString& text) {
    setText(text);
    setVisible(!text.isEmpty());
}

void LoginErrorInfo::ShowErrorText(const QString& text) {
    SetErrorText(text);
}

void LoginErrorInfo::SetStyle(const QString& style) {
    setStyleSheet(style);
}
