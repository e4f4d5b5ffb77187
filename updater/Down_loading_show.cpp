/*
 * Shows a frameless progress window that fades in, can be dragged and fades out again on its back
 * button. The constructor builds background, label, bar and button; SetValue feeds the same
 * percentage to label and bar. A click on the button starts a fade whose end closes the window.
 * The mouse handlers share the offset taken at the press.
 */
#include "Down_loading_show.h"

#include "My_button.h"
#include "ZB_Schedule.h"

#include <QBitmap>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QPixmap>
#include <QPropertyAnimation>

// Stays outside the unnamed namespace, because Q_INIT_RESOURCE declares a function that must be
// found at global scope. The static local runs it once, before the first picture is loaded.
static void InitUpdaterResources() {
    // The pictures live in the updater library; a static library needs its resources registered by hand.
    static const bool done = [] {
        Q_INIT_RESOURCE(updater);
        return true;
    }();
    (void)done;
}

namespace {
QString PercentText(int percent) {
    return QStringLiteral("<font color='#ffffff' style=' font-weight:600; font-size:12px; '>") +
           QString::number(percent) + QStringLiteral("%</font>");
}
} // namespace

Down_loading_show::Down_loading_show() : QWidget(nullptr) {
    InitUpdaterResources();
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    setFixedSize(400, 150);

    const QPixmap background(QStringLiteral(":/images/bg_downloading.png"));
    if (!background.isNull()) {
        // Cuts the window to the picture's opaque parts; without the picture it stays a plain
        // rectangle.
        setMask(background.mask());
        QPalette palette = this->palette();
        palette.setBrush(QPalette::Window, QBrush(background));
        setPalette(palette);
        setAutoFillBackground(true);
    }

    auto* fadeIn = new QPropertyAnimation(this, "windowOpacity", this);
    fadeIn->setDuration(1000);
    fadeIn->setStartValue(0.0);
    fadeIn->setEndValue(1.0);
    fadeIn->start(QAbstractAnimation::DeleteWhenStopped);

    m_percent = new QLabel(this);
    m_percent->setObjectName(QStringLiteral("percent"));
    m_percent->setGeometry(320, 89, 200, 16);
    m_percent->setText(PercentText(0));

    m_bar = new ZB_Schedule(this, 380, 11);
    m_bar->setObjectName(QStringLiteral("bar"));
    m_bar->move(0, 72);

    m_back = new My_button(3);
    m_back->setParent(this);
    m_back->setObjectName(QStringLiteral("back"));
    m_back->SetImage(QPixmap(QStringLiteral(":/images/btn_back_ht.png")));
    m_back->move(330, 0);
    connect(m_back, &My_button::clicked, this, &Down_loading_show::slot_showover);
}

void Down_loading_show::SetValue(int percent) {
    m_percent->setText(PercentText(percent));
    m_bar->SetValue(percent);
}

void Down_loading_show::slot_showover() {
    // A second click during the 500 ms must not start another animation on the same opacity.
    if (m_closing)
        return;
    m_closing = true;
    auto* fadeOut = new QPropertyAnimation(this, "windowOpacity", this);
    fadeOut->setObjectName(QStringLiteral("fade_out"));
    fadeOut->setDuration(500);
    fadeOut->setStartValue(1.0);
    fadeOut->setEndValue(0.0);
    connect(fadeOut, &QPropertyAnimation::finished, this, &QWidget::close);
    fadeOut->start();
}

void Down_loading_show::mousePressEvent(QMouseEvent* event) {
    m_windowPos = pos();
    m_pressScreenPos = event->globalPosition().toPoint();
    // Keeps the grabbed point under the pointer: window at (100, 50) and press at (130, 60) give
    // (30, 10), so a pointer at (230, 160) moves the window to (200, 150).
    m_pressOffset = m_pressScreenPos - m_windowPos;
    m_dragging = true;
}

void Down_loading_show::mouseMoveEvent(QMouseEvent* event) {
    if (m_dragging)
        move(event->globalPosition().toPoint() - m_pressOffset);
}

void Down_loading_show::mouseReleaseEvent(QMouseEvent* event) {
    Q_UNUSED(event);
    m_windowPos = pos();
    // A window dropped at y = -20 comes back to y = 0, so its back button at the top edge stays in
    // reach.
    if (m_windowPos.y() < 0)
        move(m_windowPos.x(), 0);
    m_dragging = false;
}
