/*
 * Replaces the four mouse handlers of My_button, so the mouse never changes the frame, and the
 * clickable and pass flags are not consulted here. A press sets m_pressed and the next release
 * sends the signals.
 */
#include "My_button_Style_B.h"
#include "ClickGuard.h"

#include <QGraphicsDropShadowEffect>
#include <QMouseEvent>

My_button_Style_B::My_button_Style_B(int stateCount, QWidget* parent) : My_button(stateCount, parent) {}

void My_button_Style_B::AddDropShadow() {
    m_shadow = new QGraphicsDropShadowEffect(this);
    m_shadow->setOffset(1, 3);
    m_shadow->setColor(Qt::gray);
    m_shadow->setBlurRadius(5);
    // The widget takes ownership of the effect and deletes one that was set before.
    setGraphicsEffect(m_shadow);
}

void My_button_Style_B::enterEvent(QEnterEvent* event) {
    emit mouseIn();
}

void My_button_Style_B::leaveEvent(QEvent* event) {
    emit mouseOut();
}

void My_button_Style_B::mousePressEvent(QMouseEvent* event) {
    m_pressed = true;
    emit dowm_clicked();
}

void My_button_Style_B::mouseReleaseEvent(QMouseEvent* event) {
    event->ignore();
    if (!m_pressed)
        return;
    m_pressed = false;
    EmitClickSignalsGuarded([this] {
        emit Dclicked(m_data);
        emit clicked();
    });
}
