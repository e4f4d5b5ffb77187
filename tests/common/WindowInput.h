#pragma once

#include <QGuiApplication>
#include <QPoint>
#include <QString>
#include <QTest>
#include <QWidget>
#include <QWindow>

// The user's input as the window system gives it: a click goes to the window at a point, a key to the window
// that has the focus, so that what lies over a control (a mask, a popup) takes them as it would the user's.
namespace WindowInput {

// A left click at the middle of the widget, given to its window there.
inline void ClickAt(QWidget* widget) {
    QWidget* top = widget->window();
    const QPoint at = widget->mapTo(top, widget->rect().center());
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, at);
}

// Escape, to the window that has the focus once the window is active.
inline void PressEscape(QWidget* window) {
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QWindow* focused = QGuiApplication::focusWindow();
    QVERIFY(focused);
    QTest::keyClick(focused, Qt::Key_Escape);
}

// Leaves a popup by its control of that name, or by Escape ("Escape").
inline void Leave(QWidget* window, QWidget* popup, const QString& way) {
    if (way == QLatin1String("Escape")) {
        PressEscape(window);
        return;
    }
    QWidget* control = popup->findChild<QWidget*>(way);
    QVERIFY2(control && control->isVisible(), qPrintable(way));
    ClickAt(control);
}

} // namespace WindowInput
