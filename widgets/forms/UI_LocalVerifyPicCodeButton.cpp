/*
 * Stacks a clickable prompt over a picture code and switches between the two. Slot_get_code_pic
 * makes a new code and reveals the picture, Slot_ClearUI brings the prompt back, and CheckCode
 * leaves the comparison to the picture's Check.
 */
#include "UI_LocalVerifyPicCodeButton.h"

#include "C_LocalImageVerificationCode.h"
#include "Clickable_QLabel.h"
#include "UiHelpers.h"

#include <QGridLayout>

namespace {
const char* const kPrompt = "获取图片验证码";
} // namespace

UI_LocalVerifyPicCodeButton::UI_LocalVerifyPicCodeButton(QWidget* parent) : HJ_QLabel(parent) {
    layout = new QGridLayout(this);
    ZeroGridLayoutSpacing(layout);
    promptLabel = new Clickable_QLabel(this);
    promptLabel->setObjectName(QStringLiteral("promptLabel"));
    promptLabel->SetPassMouseEvents(false);
    promptLabel->setStyleSheet(QStringLiteral(".Clickable_QLabel{color:rgb(68,68,68);font:12px;}"));
    promptLabel->setAlignment(Qt::AlignCenter);
    promptLabel->setText(QString::fromUtf8(kPrompt));
    codeView = new C_LocalImageVerificationCode(this);
    codeView->setObjectName(QStringLiteral("codeView"));
    layout->addWidget(codeView, 0, 0);
    layout->addWidget(promptLabel, 0, 0);
    // Both widgets share one grid cell; the label must be the upper one to get the clicks while
    // the picture shows.
    promptLabel->raise();
    codeView->hide();
    connect(promptLabel, &Clickable_QLabel::clicked, this, &UI_LocalVerifyPicCodeButton::Slot_get_code_pic);
}

bool UI_LocalVerifyPicCodeButton::CheckCode(const QString& typed) {
    return codeView->Check(typed);
}

void UI_LocalVerifyPicCodeButton::Slot_get_code_pic() {
    codeView->hide();
    // This picks the new digits at once, but their glyphs are only shaped by the paint that
    // follows show().
    codeView->Regenerate();
    // The label stays on top, empty, so that a click on the picture asks for a new code.
    promptLabel->clear();
    codeView->show();
    SetRoundedMask(codeView, 4);
}

void UI_LocalVerifyPicCodeButton::Slot_ClearUI() {
    promptLabel->setText(QString::fromUtf8(kPrompt));
    codeView->hide();
}
