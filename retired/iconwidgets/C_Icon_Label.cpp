/*
 * Builds an icon and text row with the shared helpers, which also serve later icon changes and the
 * two hover greys; the press alone drives clicked().
 */
#include "C_Icon_Label.h"

#include <QColor>
#include <QLabel>

C_Icon_Label::C_Icon_Label(const QString& text, QWidget* owner) : m_owner(owner) {
    m_parts = BuildIconRow(this, text, QStringLiteral(":/images/sys_memu_a.png"), 18, 25);
    setFixedHeight(20);
}

void C_Icon_Label::SetText(const QString& text) {
    m_parts.text->setText(text);
}

void C_Icon_Label::SetIcon(const QString& path) {
    ShowRowIcon(m_parts, path);
}

void C_Icon_Label::mousePressEvent(QMouseEvent*) {
    emit clicked();
}

// Replaces QWidget's handler, which would pass the release on to the parent.
void C_Icon_Label::mouseReleaseEvent(QMouseEvent*) {}

void C_Icon_Label::enterEvent(QEnterEvent*) {
    SetWindowColour(this, QColor(219, 219, 219));
}

void C_Icon_Label::leaveEvent(QEvent*) {
    SetWindowColour(this, QColor(237, 237, 237));
}
