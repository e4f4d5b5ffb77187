/*
 * Sorts key presses by the send mode: a sending key becomes triggerSignal and never reaches
 * QTextEdit, so it leaves the text unchanged.
 */
#include "C_ZBTextEdit.h"

#include <QKeyEvent>

C_ZBTextEdit::C_ZBTextEdit(QWidget* parent) : QTextEdit(parent) {}

void C_ZBTextEdit::SetSendMode(int mode) {
    m_sendMode = mode;
}

QString C_ZBTextEdit::PlainText() const {
    return toPlainText();
}

void C_ZBTextEdit::focusInEvent(QFocusEvent* event) {
    QTextEdit::focusInEvent(event);
    emit signal_focusIn(event);
}

void C_ZBTextEdit::focusOutEvent(QFocusEvent* event) {
    QTextEdit::focusOutEvent(event);
    emit signal_focusOut(event);
}

void C_ZBTextEdit::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Mode 2 tests only the Ctrl bit, so Ctrl+Shift+Return sends too; mode 1 ignores modifiers, so
    // Shift+Return sends.
    const bool sends =
        enter && (m_sendMode == 1 || (m_sendMode == 2 && event->modifiers().testFlag(Qt::ControlModifier)));
    if (!sends) {
        QTextEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    emit triggerSignal();
}
