#pragma once

#include "KitTestSupport.h"
#include "RetiredResources.h"

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPalette>
#include <QPoint>
#include <QWidget>

// What the tests of the old widget set share beside the kit's mouse steps.
namespace oldset {

// A left-button mouse event at a local and a global position of our choosing, as a drag sends them.
inline void Mouse(QWidget* w, QEvent::Type type, const QPoint& local, const QPoint& global) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(local), QPointF(global), Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &event);
}

// True when the widget's background brush is the picture of that resource.
inline bool BackgroundIs(const QWidget* w, const QString& path) {
    const QImage shown = w->palette().brush(QPalette::Window).texture().toImage();
    const QImage expected(path);
    return !expected.isNull() &&
           shown.convertToFormat(QImage::Format_ARGB32) == expected.convertToFormat(QImage::Format_ARGB32);
}

// A test class with a temporary HOME and the library's pictures registered.
class OldSetTest : public kit::HomeTest {
protected:
    OldSetTest() { InitRetiredImages(); }
};

} // namespace oldset
