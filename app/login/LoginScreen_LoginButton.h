#pragma once

#include "MyButtonAlphaBack.h"

// The blue confirm button of the sign-in forms. The forms resize it and give it their own caption.
class LoginScreen_LoginButton : public MyButtonAlphaBack {
    Q_OBJECT
public:
    explicit LoginScreen_LoginButton(QWidget* parent);
};
