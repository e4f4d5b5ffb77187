/*
 * Watches a strip through an event filter and hands its mouse events to the page manager while the
 * strip still receives them.
 */
#include "WindowDragForwarder.h"
#include "UiDriverManager.h"

#include <QMouseEvent>
#include <QWidget>

void WindowDragForwarder::Install(QWidget* strip) {
    // The strip as parent deletes the filter along with itself. A second call for one strip would
    // add a second filter and forward each event twice.
    strip->installEventFilter(new WindowDragForwarder(strip));
}

bool WindowDragForwarder::eventFilter(QObject*, QEvent* event) {
    UiDriverManager* manager = UiDriverManager::Instance();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        manager->ForwardMousePress(static_cast<QMouseEvent*>(event));
        break;
    case QEvent::MouseMove:
        manager->ForwardMouseMove(static_cast<QMouseEvent*>(event));
        break;
    case QEvent::MouseButtonRelease:
        manager->ForwardMouseRelease(static_cast<QMouseEvent*>(event));
        break;
    default:
        break;
    }
    // True would stop the event here, and the strip's own mouse handling would no longer run.
    return false;
}
