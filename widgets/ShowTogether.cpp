/*
 * Hides a container for the object's lifetime, and remembers whether it did so, so that the
 * destructor shows only what the constructor hid.
 */
#include "ShowTogether.h"

#include <QApplication>
#include <QWidget>

ShowTogether::ShowTogether(QWidget* container) : m_container(container) {
    if (!container || container->isWindow() || !container->isVisible())
        return;
    // Noted before hide(), which takes the focus away from widgets inside the container.
    QWidget* focus = QApplication::focusWidget();
    if (focus && container->isAncestorOf(focus))
        m_focus = focus;
    m_hid = true;
    container->hide();
}

ShowTogether::~ShowTogether() {
    if (!m_hid || !m_container)
        return;
    m_container->show();
    if (m_focus && m_focus->isVisible() && m_container->isAncestorOf(m_focus))
        m_focus->setFocus(Qt::OtherFocusReason);
}
