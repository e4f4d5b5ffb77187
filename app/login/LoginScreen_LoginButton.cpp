/*
 * Passes the base class two style sheets that differ only in their blue; their dotted selector
 * matches this exact class, so neither a subclass nor a child widget takes on the border.
 */
#include "LoginScreen_LoginButton.h"

LoginScreen_LoginButton::LoginScreen_LoginButton(QWidget* parent) : MyButtonAlphaBack(parent, 1, false) {
    SetStyleSheets(QStringLiteral(".LoginScreen_LoginButton{background: rgb(87,121,155);border:1px solid "
                                  "rgb(87,121,155);border-radius: 4px;}"),
                   QStringLiteral(".LoginScreen_LoginButton{background: rgb(38,118,194);border:1px solid "
                                  "rgb(38,118,194);border-radius: 4px;}"));
    SetTextStyle(QStringLiteral("color: rgb(255,255,255);font:18px;"));
    setFixedSize(220, 40);
    SetText(QStringLiteral("登录"));
}
