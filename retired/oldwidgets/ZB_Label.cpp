/*
 * Relays four kinds of mouse event to a C_IconText held as a bare pointer, which must outlive the
 * label; with a null target this is a plain QLabel. No parent is passed on, so the creator settles
 * ownership.
 */
#include "ZB_Label.h"
#include "C_IconText.h"

#include <QEnterEvent>
#include <QMouseEvent>

ZB_Label::ZB_Label(C_IconText* target) : m_target(target) {}

void ZB_Label::enterEvent(QEnterEvent* event) {
    QLabel::enterEvent(event);
    if (m_target)
        m_target->ForwardEnterEvent(event);
}

void ZB_Label::leaveEvent(QEvent* event) {
    QLabel::leaveEvent(event);
    if (m_target)
        m_target->ForwardLeaveEvent(event);
}

void ZB_Label::mousePressEvent(QMouseEvent* event) {
    QLabel::mousePressEvent(event);
    if (m_target)
        m_target->ForwardPressEvent(event);
}

void ZB_Label::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (m_target)
        m_target->ForwardReleaseEvent(event);
}
