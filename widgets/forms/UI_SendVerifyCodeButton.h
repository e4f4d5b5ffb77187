#pragma once

#include "MyButtonAlphaBack.h"

#include <QMap>
#include <QString>

// The button that asks for an SMS code. After the form's successful request it refuses clicks for a
// 60-second cool-down while its caption counts down; the first second of the cool-down still takes a click.
class UI_SendVerifyCodeButton : public MyButtonAlphaBack {
    Q_OBJECT

public:
    explicit UI_SendVerifyCodeButton(QWidget* parent);

    // The inactive look (hover, normal, caption) and the active look.
    void SetStyles(const QString& enterStyle, const QString& leaveStyle, const QString& txtStyle,
                   const QString& enterStyleNew, const QString& leaveStyleNew,
                   const QString& txtStyleCoolDown);
    void ApplyStyles(bool active);
    bool IsClickable() const { return clickable; }

public slots:
    // Starts the cool-down unless one runs.
    void Slot_start_cool_down();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    QMap<QString, QString> styles;
    bool clickable = true;
    int coolDownTimerId = 0;
    int secondsLeft = 60;
};
