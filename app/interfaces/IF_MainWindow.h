#pragma once

#include <QRect>
#include <QString>
#include <QSystemTrayIcon>

class QMouseEvent;

// The client's main window as the page manager reaches it: the edition container, the frameless window's
// dragging and geometry, the tray and the window buttons. The window registers itself through
// UiDriverManager::SetMainWidget; the page manager finds this interface on that widget.
class IF_MainWindow {
public:
    virtual ~IF_MainWindow() = default;

    // Replaces the edition container: 3 builds the Generic edition, any other value the Interior one.
    virtual void SwitchEdition(int edition) = 0;
    // Lets the edition container go now (cut off, deleted a page at a time), leaving the window empty until
    // the next SwitchEdition; nothing without a container.
    virtual void RetireEdition() {}
    // True when the client was started with "/autoStart".
    virtual bool IsAutoStart() const = 0;

    // Dragging the frameless window by the edition's title strip.
    virtual void DragPress(QMouseEvent* event) = 0;
    virtual void DragMove(QMouseEvent* event) = 0;
    virtual void DragRelease(QMouseEvent* event) = 0;

    // Fixes the window to the rectangle's size and places it there.
    virtual void ApplyGeometry(const QRect& rect) = 0;
    // The rectangle last applied by the normal/maximised switch.
    virtual QRect GetCurrentRect() const = 0;

    // A tray activation; 3 (a click) shows the main window when signed in, else the login window.
    virtual void iconActivated(QSystemTrayIcon::ActivationReason reason) = 0;
    virtual void showSmall() = 0;
    virtual void McloseHide() = 0;
    virtual void Qclose() = 0;
    virtual void switch_normal_max_size() = 0;
    // Kind 1 shows a tray balloon for 5000 ms, kind 2 for 2000 ms, any other kind nothing.
    virtual void Slot_ShowMessageToTrayIconBubble(int kind, QString title, QString text, QString extra) = 0;
};
