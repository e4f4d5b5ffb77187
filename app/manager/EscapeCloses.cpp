#include "EscapeCloses.h"

#include <QEvent>
#include <QKeySequence>
#include <QList>
#include <QShortcut>
#include <QWidget>

#include <utility>

namespace {

// Every popup's closer while it lives; GUI thread.
QList<EscapeCloses*>& Closers() {
    static QList<EscapeCloses*> closers;
    return closers;
}

// Whether widget a lies over widget b of the same window: a child over its parents, and of two branches of
// one parent the one stacked later.
bool Over(QWidget* a, QWidget* b) {
    if (b->isAncestorOf(a))
        return true;
    if (a->isAncestorOf(b))
        return false;
    for (QWidget* branch = a; branch->parentWidget(); branch = branch->parentWidget()) {
        QWidget* parent = branch->parentWidget();
        if (!parent->isAncestorOf(b))
            continue;
        QWidget* other = b;
        while (other->parentWidget() != parent)
            other = other->parentWidget();
        const QObjectList& children = parent->children();
        return children.indexOf(branch) > children.indexOf(other);
    }
    return false;
}

} // namespace

EscapeCloses::EscapeCloses(QWidget* popup, std::function<void()> close)
    : QObject(popup), m_popup(popup), m_close(std::move(close)) {
    m_shortcut = new QShortcut(QKeySequence(Qt::Key_Escape), popup);
    // The key reaches the window's focus widget, which may lie outside the popup (a page under it).
    m_shortcut->setContext(Qt::WindowShortcut);
    m_shortcut->setEnabled(popup->isVisible());
    // Two popups shown at once make the key ambiguous to Qt, which then tells one of them: that one closes
    // the top popup all the same.
    connect(m_shortcut, &QShortcut::activated, this, &EscapeCloses::Pressed);
    connect(m_shortcut, &QShortcut::activatedAmbiguously, this, &EscapeCloses::Pressed);
    popup->installEventFilter(this);
    Closers().append(this);
}

EscapeCloses::~EscapeCloses() {
    Closers().removeAll(this);
}

void EscapeCloses::Pressed() {
    if (!m_popup)
        return;
    QWidget* window = m_popup->window();
    EscapeCloses* top = nullptr;
    for (EscapeCloses* closer : std::as_const(Closers())) {
        QWidget* popup = closer->m_popup;
        if (!popup || !popup->isVisible() || popup->window() != window)
            continue;
        if (!top || Over(popup, top->m_popup))
            top = closer;
    }
    if (top && top->m_close)
        top->m_close();
}

bool EscapeCloses::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_popup && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        m_shortcut->setEnabled(event->type() == QEvent::Show);
    return false;
}
