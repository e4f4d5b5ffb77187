/*
 * Shows a label as a button cut from a strip of pictures and turns mouse events into signals.
 * SetImage fixes the widget to the size of one frame, and SetState relies on that size to cut the
 * other frames. The event handlers set the picture first and emit afterwards; while the button is
 * not clickable they do neither.
 */
#include "My_button.h"

#include <QEnterEvent>
#include <QMouseEvent>

#include <cstdio>
#include <exception>

namespace {
// Receivers of the button's signals must not take the updater down with an exception.
template <typename F>
void Guarded(F&& emitter) {
    // An exception ends the whole emitter: when a receiver of clicked() throws, Dclicked() is not
    // sent for that release.
    try {
        emitter();
    } catch (...) {
        std::puts("catch_error");
    }
}
} // namespace

My_button::My_button(int pictureCount) : QLabel(nullptr), m_pictureCount(pictureCount) {
    setCursor(Qt::PointingHandCursor);
    setMouseTracking(true);
}

void My_button::SetImage(const QPixmap& strip) {
    m_strip = strip;
    m_state = 0;
    // Counts below 1, such as the text mode's -1, stop here before the division; the strip stays
    // stored but is not shown.
    if (m_strip.isNull() || m_pictureCount < 1)
        return;
    const int frameWidth = m_strip.width() / m_pictureCount;
    const QPixmap first = m_strip.copy(0, 0, frameWidth, m_strip.height());
    setPixmap(first);
    setFixedSize(first.size());
}

void My_button::SetState(int n) {
    if (m_strip.isNull())
        return;
    // A number outside the strip shows the first frame.
    if (n < 1 || n > m_pictureCount)
        n = 1;
    m_state = n;
    // Frame n starts at (n - 1) widths: with frames 30 pixels wide, frame 3 is cut from x = 60.
    setPixmap(m_strip.copy((n - 1) * width(), 0, width(), height()));
}

void My_button::SetToolTipText(const QString& text) {
    m_hasToolTip = true;
    setToolTip(text);
}

void My_button::SetClickable(bool clickable) {
    m_clickable = clickable;
    setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void My_button::MoveTo(int x, int y) { setGeometry(x, y, width(), height()); }

void My_button::enterEvent(QEnterEvent* event) {
    QLabel::enterEvent(event);
    if (!m_clickable)
        return;
    if (m_pictureCount == 2 || m_pictureCount == 3) {
        SetState(2);
    } else if (m_pictureCount == -1) {
        setFrameShape(QFrame::StyledPanel);
        setFixedHeight(22);
    }
    Guarded([this] { emit mouseIn(); });
}

void My_button::leaveEvent(QEvent* event) {
    QLabel::leaveEvent(event);
    if (!m_clickable)
        return;
    if (m_pictureCount == 2 || m_pictureCount == 3) {
        SetState(1);
    } else if (m_pictureCount == -1) {
        setFrameShape(QFrame::NoFrame);
        setFixedHeight(20);
    }
    // A release that arrives after this emits no clicked().
    m_pressed = false;
    Guarded([this] { emit mouseOut(); });
}

void My_button::mousePressEvent(QMouseEvent* event) {
    // The press stays with the button, so the window under it does not start a drag.
    event->accept();
    if (!m_clickable)
        return;
    if (m_pictureCount == 3)
        SetState(3);
    m_pressed = true;
    Guarded([this] { emit dowm_clicked(); });
}

void My_button::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (!m_clickable)
        return;
    if (m_pictureCount == 2 || m_pictureCount == 3)
        SetState(2);
    if (m_pressed) {
        // Cleared before emitting, so a receiver that runs its own event loop does not find the
        // button still pressed.
        m_pressed = false;
        Guarded([this] {
            emit clicked();
            emit Dclicked(m_data);
        });
    }
}
