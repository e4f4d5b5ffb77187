#pragma once

#include "HJ_QLabel.h"

class C_LocalImageVerificationCode;
class Clickable_QLabel;
class QGridLayout;

// A prompt "获取图片验证码" that, clicked, shows a new picture code in its place; a click on the picture asks
// for another. CheckCode tells whether a typed text is the code shown.
class UI_LocalVerifyPicCodeButton : public HJ_QLabel {
    Q_OBJECT

public:
    explicit UI_LocalVerifyPicCodeButton(QWidget* parent);

    bool CheckCode(const QString& typed);

public slots:
    void Slot_get_code_pic();
    void Slot_ClearUI();

private:
    QGridLayout* layout = nullptr;
    Clickable_QLabel* promptLabel = nullptr;
    C_LocalImageVerificationCode* codeView = nullptr;
};
