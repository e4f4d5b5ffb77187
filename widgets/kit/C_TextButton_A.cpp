/*
 * Overrides the hover handlers to emit the same signals and drop the press, but leaves the
 * caption's text alone.
 */
#include "C_TextButton_A.h"

C_TextButton_A::C_TextButton_A(QWidget* parent) : C_TextButton(parent) {}

void C_TextButton_A::enterEvent(QEnterEvent* event) {
    if (!m_clickable)
        return;
    emit mouseIn();
}

void C_TextButton_A::leaveEvent(QEvent* event) {
    if (!m_clickable)
        return;
    m_pressed = false;
    emit mouseOut();
}
