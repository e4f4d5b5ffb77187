#pragma once

#include "LogWriter.h"
#include "TestHome.h"

#include <QColor>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QList>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <QWidget>

// What the widget kit tests share: hover and mouse steps, a parent that records the mouse events reaching
// it, picture strips whose frames tell themselves apart by colour, and the log the kit writes to.
namespace kit {

inline void Enter(QWidget* w) {
    const QPointF at(1, 1);
    QEnterEvent event(at, at, w->mapToGlobal(at));
    QCoreApplication::sendEvent(w, &event);
}

inline void Leave(QWidget* w) {
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(w, &event);
}

inline void Press(QWidget* w) {
    QTest::mousePress(w, Qt::LeftButton);
}

inline void Release(QWidget* w) {
    QTest::mouseRelease(w, Qt::LeftButton);
}

inline void Click(QWidget* w) {
    Press(w);
    Release(w);
}

// A parent widget that notes every press and release that reaches it.
class RecordingParent : public QWidget {
public:
    int presses = 0;
    int releases = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
    void mouseReleaseEvent(QMouseEvent*) override { ++releases; }
};

// One frame per colour, side by side, each frameSide x frameSide.
inline QPixmap Strip(const QList<QColor>& colours, int frameSide) {
    QPixmap strip(frameSide * colours.size(), frameSide);
    QPainter painter(&strip);
    for (int i = 0; i < colours.size(); ++i)
        painter.fillRect(i * frameSide, 0, frameSide, frameSide, colours[i]);
    return strip;
}

inline const QList<QColor>& FrameColours() {
    static const QList<QColor> colours{Qt::red, Qt::green, Qt::blue, Qt::yellow};
    return colours;
}

// The number (from 1) of the frame a label shows, told by its top-left pixel; 0 when none matches.
inline int FrameShown(const QLabel* label) {
    const QImage image = label->pixmap().toImage();
    if (image.isNull())
        return 0;
    const QColor pixel = image.pixelColor(1, 1);
    return FrameColours().indexOf(pixel) + 1;
}

// A test class whose HOME is a temporary folder from its first test on.
class HomeTest : public QObject {
    Q_OBJECT
protected:
    TemporaryHome m_home;

private slots:
    void initTestCase() {
        QVERIFY(m_home.isValid());
        m_home.Enter();
    }
};

inline QByteArray LogText() {
    QFile file(LogWriter::LogFilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace kit
