#pragma once

#include <QObject>

class QWidget;

// Lets a strip of an edition drag the frameless main window: the strip's mouse press, move and release (and
// those its children leave unused) go to the page manager's ForwardMouse calls. The strip still handles them
// itself afterwards.
class WindowDragForwarder : public QObject {
    Q_OBJECT
public:
    // Installs a forwarder owned by the strip.
    static void Install(QWidget* strip);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WindowDragForwarder(QObject* parent) : QObject(parent) {}
};
