#include "EscapeCloses.h"

#include <QEvent>
#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

#include <utility>

EscapeCloses::EscapeCloses(QWidget* popup, std::function<void()> close) : QObject(popup), m_popup(popup) {
    m_shortcut = new QShortcut(QKeySequence(Qt::Key_Escape), popup);
    // The key reaches the window's focus widget, which may lie outside the popup (a page under it).
    m_shortcut->setContext(Qt::WindowShortcut);
    m_shortcut->setEnabled(popup->isVisible());
    connect(m_shortcut, &QShortcut::activated, this, [this, close = std::move(close)] {
        if (m_popup->isVisible())
            close();
    });
    popup->installEventFilter(this);
}

bool EscapeCloses::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_popup && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        m_shortcut->setEnabled(event->type() == QEvent::Show);
    return false;
}
