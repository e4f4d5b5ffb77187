/*
 * Builds its icon and text through the shared row helpers, emits clicked() on the press itself,
 * and swaps the palette's Window colour as the mouse enters and leaves.
 */
#include "C_Icon_Button.h"

#include <QColor>
#include <QLabel>

C_Icon_Button::C_Icon_Button(const QString& text, QWidget* owner) : m_owner(owner) {
    // An 18-pixel icon in a 25-pixel column leaves 7 pixels around it.
    m_parts = BuildIconRow(this, text, QStringLiteral(":/images/sys_memu_a.png"), 18, 25);
}

void C_Icon_Button::SetText(const QString& text) {
    m_parts.text->setText(text);
}

void C_Icon_Button::SetIcon(const QString& path) {
    ShowRowIcon(m_parts, path);
}

void C_Icon_Button::mousePressEvent(QMouseEvent*) {
    emit clicked();
}

void C_Icon_Button::mouseReleaseEvent(QMouseEvent*) {}

void C_Icon_Button::enterEvent(QEnterEvent*) {
    SetWindowColour(this, QColor(219, 219, 219));
}

void C_Icon_Button::leaveEvent(QEvent*) {
    SetWindowColour(this, QColor(237, 237, 237));
}
