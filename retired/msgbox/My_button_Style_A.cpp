#include "My_button_Style_A.h"
#include "ClickGuard.h"

#include <QMouseEvent>

My_button_Style_A::My_button_Style_A(int stateCount, QWidget* parent)
    : My_button(stateCount, parent), m_hint(QStringLiteral("请先开通文件仓库")) {
    connect(this, &My_button::clicked, this, &My_button_Style_A::slot_clicked);
}

My_button_Style_A::My_button_Style_A(const QString& hint, int stateCount, QWidget* parent)
    : My_button(stateCount, parent), m_hint(hint) {}

void My_button_Style_A::SetStyleState(int s) {
    if (s == m_styleState)
        return;
    SetState(s);
    m_styleState = s;
}

void My_button_Style_A::slot_clicked() {
    if (m_styleState > 1)
        SetStyleState(m_styleState == 3 ? 2 : 3);
}

void My_button_Style_A::enterEvent(QEnterEvent* event) {
    emit mouseIn();
}

void My_button_Style_A::leaveEvent(QEvent* event) {
    emit mouseOut();
}

void My_button_Style_A::mousePressEvent(QMouseEvent* event) {
    m_pressed = true;
    emit dowm_clicked();
}

void My_button_Style_A::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    if (!m_pressed)
        return;
    m_pressed = false;
    EmitClickSignalsGuarded([this] {
        emit Dclicked(m_data);
        emit clicked();
    });
}
