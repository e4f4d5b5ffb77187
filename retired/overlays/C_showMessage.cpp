/*
 * Assembles a toast from three image-backed labels: a left end, a middle that carries the text and
 * a right end. ShowMessage sets the text, shows the window and fades it until it closes.
 * ShowCountdown instead blocks its caller while a counter runs down, and then signals. The same
 * counter carries the stop mark that the destructor writes.
 */
#include "C_showMessage.h"
#include "RetiredResources.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QThread>

namespace {
// The count at which a countdown stops without a signal: the toast is going away.
const int kStopped = -5;
} // namespace

C_showMessage::C_showMessage(QWidget* parent) : QWidget(parent) {
    InitRetiredImages();
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    setFixedHeight(21);
    m_grid = new QGridLayout;
    ZeroGridLayoutSpacing(m_grid);
    setLayout(m_grid);
    // The two ends have minimum widths of 33 and 8 pixels and no stretch, so a wider toast widens
    // only the middle.
    m_grid->setColumnStretch(0, 0);
    m_grid->setColumnMinimumWidth(0, 33);
    m_left = new QLabel;
    m_left->setObjectName(QStringLiteral("left"));
    m_left->setStyleSheet(QStringLiteral("background-image:url(:/images/sys_message_left.png)"));
    m_grid->addWidget(m_left, 0, 0);
    m_grid->setColumnStretch(1, 1);
    m_middle = new QLabel(QStringLiteral("共享成功"));
    m_middle->setObjectName(QStringLiteral("middle"));
    m_middle->setStyleSheet(QStringLiteral("background-image:url(:/images/sys_message_middle.png)"));
    m_grid->addWidget(m_middle, 0, 1);
    m_grid->setColumnStretch(2, 0);
    m_grid->setColumnMinimumWidth(2, 8);
    m_right = new QLabel;
    m_right->setObjectName(QStringLiteral("right"));
    m_right->setStyleSheet(QStringLiteral("background-image:url(:/images/sys_message_right.png)"));
    m_grid->addWidget(m_right, 0, 2);
    connect(this, &C_showMessage::signalUnshow, this, &C_showMessage::slotUnshow);
}

C_showMessage::~C_showMessage() {
    m_remaining = kStopped;
}

QString C_showMessage::Text() const {
    return m_middle->text();
}

void C_showMessage::ShowMessage(const QString& text) {
    m_middle->setText(QStringLiteral("<font color='#114375' style=' font-weight:600; font-size:12px; '>") +
                      text + QStringLiteral("</font>"));
    show();
    SetRoundedMask(this, 3);
    // Each call makes a new animation, which deletes itself when it stops; as a child of the toast
    // it also goes if the toast is destroyed first.
    auto* fade = new QPropertyAnimation(this, "windowOpacity", this);
    fade->setDuration(3000);
    // Starting at 1.0 also undoes the 0.0 left by an earlier fade, so the same toast can be shown
    // again.
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    connect(fade, &QPropertyAnimation::finished, this, &QWidget::close);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void C_showMessage::ShowCountdown() {
    show();
    m_showing = true;
    while (m_remaining > 0) {
        bool stopped = false;
        // Five waits of 200 ms make one second per count, so a count of 2 takes about two seconds,
        // with the stop mark compared before every wait.
        for (int i = 0; i < 5; ++i) {
            if (m_remaining == kStopped) {
                stopped = true;
                break;
            }
            QThread::msleep(200);
        }
        // Leaving before the decrement keeps the mark at exactly -5, which the test after the loop
        // relies on; one more step would make it -6.
        if (stopped)
            break;
        --m_remaining;
    }
    m_showing = false;
    if (m_remaining != kStopped)
        emit signalUnshow();
}

void C_showMessage::slotUnshow() {
    // Nothing follows the end of a countdown.
}
