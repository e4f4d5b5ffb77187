/*
 * Draws a button by copying one frame out of a picture strip and handles the mouse events itself.
 * Setting a picture, a state or a badge ends in SetState, which cuts the frame, paints the badge
 * on the copy and shows it. The mouse handlers choose the state and keep m_pressed; a release
 * after a press sends Iclicked, Dclicked and clicked in that order. The state count must be set
 * before the picture, since SetImage derives the button's size from it.
 */
#include "My_button.h"
#include "ClickGuard.h"
#include "UiHelpers.h"

#include <QEnterEvent>
#include <QFont>
#include <QMouseEvent>
#include <QPainter>

namespace {
// Both scales the disc and places it: in a 30 x 30 frame its corner is at (12, 12).
const int kDiscSide = 18;
} // namespace

My_button::My_button(int stateCount, QWidget* parent) : QLabel(parent), m_stateCount(stateCount) {
    InitWidgetImages();
    setCursor(Qt::PointingHandCursor);
    setMouseTracking(true);
}

void My_button::SetStateCount(int n) {
    m_stateCount = n;
}

void My_button::SetImageFile(const QString& path) {
    QPixmap picture;
    picture.load(path);
    SetImage(picture);
}

void My_button::SetImage(const QPixmap& picture) {
    m_state = 0;
    m_strip = picture;
    // A 90 x 30 strip with 3 states makes a 30 x 30 button. A count of -1 or 0 takes the whole
    // picture as one frame.
    const int frames = m_stateCount >= 1 ? m_stateCount : 1;
    setFixedSize(m_strip.width() / frames, m_strip.height());
    SetState(1);
    // SetState(1) was called to show the first frame; GetState answers 0 until another state is
    // set.
    m_state = 0;
}

void My_button::SetState(int n) {
    m_state = n;
    // A framed text button has no strip: its caption must stay.
    if (m_strip.isNull())
        return;
    const int frame = (n < 1 || n > m_stateCount) ? 1 : n;
    // State 2 of a 90 x 30 strip with 3 states starts at x = 30. copy gives a separate pixmap, so
    // the badge never marks m_strip.
    QPixmap shown = m_strip.copy((frame - 1) * width(), 0, width(), height());
    if (m_badge > 0)
        paintBadge(shown);
    setPixmap(shown);
}

void My_button::paintBadge(QPixmap& frame) const {
    QPainter painter(&frame);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setBold(true);
    if (m_badgeOnPicture) {
        font.setPixelSize(m_badge <= 9 ? 12 : 10);
        painter.setFont(font);
        if (m_badge <= 9)
            painter.drawText(15, 11, QString::number(m_badge));
        else
            painter.drawText(12, 11, m_badge <= 99 ? QString::number(m_badge) : QStringLiteral("99"));
        return;
    }
    QPixmap disc(QStringLiteral(":/images/circle_bg.png"));
    if (!disc.isNull()) {
        // This painter has to end with the block, before disc is scaled. The digits are drawn at
        // the disc's full size and shrink with it.
        QPainter discPainter(&disc);
        discPainter.setPen(Qt::white);
        font.setPixelSize(m_badge <= 9 ? 15 : 13);
        discPainter.setFont(font);
        discPainter.drawText(m_badge <= 9 ? 6 : 2, 15, QString::number(m_badge));
    }
    const QPixmap small = disc.scaled(kDiscSide, kDiscSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    painter.drawPixmap(frame.width() - kDiscSide, frame.height() - kDiscSide, small);
}

void My_button::Refresh() {
    SetState(m_state);
}

void My_button::SetBadgeCount(int n, bool onPicture) {
    m_badge = n;
    m_badgeOnPicture = onPicture;
    Refresh();
}

void My_button::SetClickable(bool clickable) {
    m_clickable = clickable;
    setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void My_button::SetToolTipText(const QString& text) {
    m_toolTipSet = true;
    setToolTip(PlainToolTip(text));
}

void My_button::SetPassMouseEvents(bool pass) {
    m_passMouseEvents = pass;
}

void My_button::SetData(long data) {
    m_data = data;
}

void My_button::SetId(int id) {
    m_id = id;
}

void My_button::MoveTo(int x, int y) {
    setGeometry(x, y, width(), height());
}

// Sends clicked() alone, whether or not the button is clickable.
void My_button::EmitClicked() {
    emit clicked();
}

void My_button::enterEvent(QEnterEvent* event) {
    if (!m_clickable)
        return;
    if (m_stateCount > 1) {
        SetState(2);
    } else if (m_stateCount == -1) {
        setFrameShape(QFrame::StyledPanel);
        setFixedHeight(22);
    }
    emit mouseIn();
}

void My_button::leaveEvent(QEvent* event) {
    if (!m_clickable)
        return;
    if (m_stateCount > 1) {
        SetState(1);
    } else if (m_stateCount == -1) {
        setFrameShape(QFrame::NoFrame);
        setFixedHeight(20);
    }
    // A release that comes after this sends no click.
    m_pressed = false;
    emit mouseOut();
}

void My_button::mousePressEvent(QMouseEvent* event) {
    // Comes before the clickable test, so a button that is not clickable still passes the event
    // on.
    if (m_passMouseEvents)
        event->ignore();
    if (!m_clickable)
        return;
    if (m_stateCount > 2)
        SetState(3);
    m_pressed = true;
    emit dowm_clicked();
}

void My_button::mouseReleaseEvent(QMouseEvent* event) {
    if (m_passMouseEvents)
        event->ignore();
    if (!m_clickable)
        return;
    if (m_stateCount > 1)
        SetState(2);
    if (!m_pressed)
        return;
    // Cleared before the signals, so a slot that runs its own event loop finds no press pending.
    m_pressed = false;
    EmitClickSignalsGuarded([this] {
        emit Iclicked(m_id);
        emit Dclicked(m_data);
        emit clicked();
    });
}
