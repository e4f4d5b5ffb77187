/*
 * Lets QLineEdit handle each focus event first, then emits the event pointer, which is valid only
 * during the call.
 */
#include "C_ZBLineEdit.h"

C_ZBLineEdit::C_ZBLineEdit() = default;

void C_ZBLineEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    emit signal_focusIn(event);
}

void C_ZBLineEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    emit signal_focusOut(event);
}
