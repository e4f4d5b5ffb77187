/*
 * Blocks a button for a minute after a code was requested, driven by a one-second timer.
 * Slot_start_cool_down sets the counter and starts the timer; each tick then updates clickable,
 * the look and the caption. The mouse handlers reach the base class only while clickable is true.
 */
#include "UI_SendVerifyCodeButton.h"

#include "WidgetTime.h"

#include <QDebug>

UI_SendVerifyCodeButton::UI_SendVerifyCodeButton(QWidget* parent) : MyButtonAlphaBack(parent, 1, false) {}

void UI_SendVerifyCodeButton::SetStyles(const QString& enterStyle, const QString& leaveStyle,
                                        const QString& txtStyle, const QString& enterStyleNew,
                                        const QString& leaveStyleNew, const QString& txtStyleCoolDown) {
    // The keys must match those ApplyStyles reads: QMap answers an empty string for a missing one.
    styles.insert(QStringLiteral("enter_style"), enterStyle);
    styles.insert(QStringLiteral("leave_style"), leaveStyle);
    styles.insert(QStringLiteral("txt_style"), txtStyle);
    styles.insert(QStringLiteral("enter_style_new"), enterStyleNew);
    styles.insert(QStringLiteral("leave_style_new"), leaveStyleNew);
    styles.insert(QStringLiteral("txt_style_cool_down"), txtStyleCoolDown);
    ApplyStyles(false);
}

void UI_SendVerifyCodeButton::ApplyStyles(bool active) {
    if (active) {
        SetStyleSheets(styles.value(QStringLiteral("enter_style_new")),
                       styles.value(QStringLiteral("leave_style_new")));
        SetTextStyle(styles.value(QStringLiteral("txt_style_cool_down")));
    } else {
        SetStyleSheets(styles.value(QStringLiteral("enter_style")),
                       styles.value(QStringLiteral("leave_style")));
        SetTextStyle(styles.value(QStringLiteral("txt_style")));
    }
}

void UI_SendVerifyCodeButton::Slot_start_cool_down() {
    // A non-zero id means a cool-down is running; a second timer would overwrite the id needed to
    // stop the first. If StartTimer fails, the id stays 0 and the next call tries again.
    if (coolDownTimerId != 0)
        return;
    secondsLeft = 60;
    coolDownTimerId = WidgetTime::StartTimer(this, 1000);
}

void UI_SendVerifyCodeButton::mousePressEvent(QMouseEvent* event) {
    if (clickable)
        MyButtonAlphaBack::mousePressEvent(event);
    else
        qDebug() << "UI_SendVerifyCodeButton::mousePressEvent-NOT";
}

void UI_SendVerifyCodeButton::mouseReleaseEvent(QMouseEvent* event) {
    if (clickable)
        MyButtonAlphaBack::mouseReleaseEvent(event);
}

void UI_SendVerifyCodeButton::timerEvent(QTimerEvent* event) {
    // Counting starts at 60: the first tick shows 60, the sixtieth shows 1, and the sixty-first
    // lands here and frees the button.
    if (secondsLeft < 1) {
        WidgetTime::KillTimer(this, coolDownTimerId);
        // Without this reset, Slot_start_cool_down would refuse every later cool-down.
        coolDownTimerId = 0;
        clickable = true;
        ApplyStyles(true);
        SetText(QStringLiteral("获取验证码"));
    } else {
        clickable = false;
        ApplyStyles(false);
        SetText(QStringLiteral("%1s后重新获取").arg(secondsLeft));
    }
    --secondsLeft;
}
