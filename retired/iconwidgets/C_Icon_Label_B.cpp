/*
 * Supplies its own icon, column width and background to the base row, then replaces the base's
 * hover and press handling.
 */
#include "C_Icon_Label_B.h"

#include <QLabel>

C_Icon_Label_B::C_Icon_Label_B(const QString& text, QWidget* owner, int id)
    : C_Icon_Label_A(text, owner, id,
                     Look{QStringLiteral(":/images/sys_lan_group_point.png"), 23,
                          QStringLiteral(":/images/middle_centre_bg.png"), 0}) {}

// Hides the base's non-virtual SetText; a call through a C_Icon_Label_A pointer still gets the
// rich text version.
void C_Icon_Label_B::SetText(const QString& text) {
    m_parts.text->setText(text);
}

void C_Icon_Label_B::mousePressEvent(QMouseEvent*) {
    emit clicked(m_id);
}

void C_Icon_Label_B::enterEvent(QEnterEvent*) {}

void C_Icon_Label_B::leaveEvent(QEvent*) {}
