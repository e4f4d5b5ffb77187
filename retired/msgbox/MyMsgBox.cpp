/*
 * Builds and runs a frameless dialog whose window is 10 pixels wider and higher than its box,
 * which leaves a 5 pixel rim for a painted shadow. The constructor does all building and placing
 * through InitThisUI; the setters then work on the widgets made there. The box size and the screen
 * area read at that time feed InsideScreen, which limits both the opening position and the place
 * where a drag ends. The buttons lead to two slots that end the dialog with accept or reject.
 */
#include "MyMsgBox.h"
#include "IF_UiPageHost.h"
#include "MyButtonAlphaBack.h"
#include "My_button.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace {
// The main window's client area that the box is centred over.
const QSize kMainArea(1123, 700);
const QString kLabelStyle = QStringLiteral("color:rgb(60,68,74);font:16px;");
// The leading dot limits the rule to MyButtonAlphaBack itself, so widgets inside the button do not
// inherit the background.
const QString kOkStyle = QStringLiteral(
    ".MyButtonAlphaBack{background: rgb(20,172,213);border:0px solid rgb(150,149,146);border-radius: 4px;}");
const QString kCancelStyle = QStringLiteral(
    ".MyButtonAlphaBack{background: rgb(221,221,221);border:0px solid rgb(150,149,146);border-radius: 4px;}");
const QString kCaptionStyle = QStringLiteral("color: rgb(255,255,255);font:18px;");

MyButtonAlphaBack* BoxButton(QWidget* panel, const char* name, const QString& style, const QString& caption) {
    auto* button = new MyButtonAlphaBack(panel, 1, false);
    button->setObjectName(QString::fromLatin1(name));
    button->SetStyleSheets(style, style);
    button->SetTextStyle(kCaptionStyle);
    button->setFixedSize(140, 40);
    button->SetText(caption);
    return button;
}
} // namespace

MyMsgBox::MyMsgBox(int boxWidth, int boxHeight, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_boxWidth(boxWidth), m_boxHeight(boxHeight) {
    // Without this the rim around the panel would be opaque, and the half-transparent shadow from
    // paintEvent could not blend with what lies behind the window.
    setAttribute(Qt::WA_TranslucentBackground);
    InitThisUI();
}

QPoint MyMsgBox::InsideScreen(QPoint point) const {
    // Low bound first, then the high one: a box larger than the screen ends at the high bound.
    point.setX(std::min(std::max(point.x(), 0), m_screenArea.width() - m_boxWidth));
    point.setY(std::min(std::max(point.y(), 0), m_screenArea.height() - m_boxHeight));
    return point;
}

void MyMsgBox::InitThisUI() {
    SetBackgroundColorAlpha(this, 5, 5, 5, 100, 0);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        m_screenArea = screen->availableGeometry();

    // With no host registered the origin is (0, 0), so the box is centred over an area that starts
    // at the screen's top left corner.
    const IF_UiPageHost* host = IF_UiPageHost::Registered();
    const QPoint origin = host ? host->MainWindowGlobalPos() : QPoint();
    // For a 400 x 200 box and a main window at (100, 50), x is 100 + 723 / 2 = 461 and y is 50 +
    // 500 / 2 = 300.
    const QPoint place(origin.x() + (kMainArea.width() - m_boxWidth) / 2,
                       origin.y() + (kMainArea.height() - m_boxHeight) / 2);
    setFixedSize(m_boxWidth + 10, m_boxHeight + 10);
    move(InsideScreen(place));

    // Inside the panel, rows 0, 2 and 3 take 30 + 40 + 22 = 92 pixels and the message row gets the
    // rest, 108 in a box 200 high. Columns 1 and 3 stretch equally around a 22 pixel gap, which
    // keeps the two buttons centred as a pair.
    m_innerGrid = new QGridLayout;
    ZeroGridLayoutSpacing(m_innerGrid);
    m_innerGrid->setRowStretch(0, 0);
    m_innerGrid->setRowMinimumHeight(0, 30);
    m_innerGrid->setRowStretch(1, 1);
    m_innerGrid->setRowStretch(2, 0);
    m_innerGrid->setRowMinimumHeight(2, 40);
    m_innerGrid->setRowStretch(3, 0);
    m_innerGrid->setRowMinimumHeight(3, 22);
    m_innerGrid->setColumnStretch(0, 0);
    m_innerGrid->setColumnMinimumWidth(0, 30);
    m_innerGrid->setColumnStretch(1, 1);
    m_innerGrid->setColumnStretch(2, 0);
    m_innerGrid->setColumnMinimumWidth(2, 22);
    m_innerGrid->setColumnStretch(3, 1);
    m_innerGrid->setColumnStretch(4, 0);
    m_innerGrid->setColumnMinimumWidth(4, 30);

    // The middle cell has the size of the box and the outer cells share what is left of the
    // window, 5 pixels on each side. paintEvent relies on that same 5 pixel rim.
    m_outerGrid = new QGridLayout;
    ZeroGridLayoutSpacing(m_outerGrid);
    m_outerGrid->setRowStretch(0, 1);
    m_outerGrid->setRowStretch(1, 0);
    m_outerGrid->setRowMinimumHeight(1, m_boxHeight);
    m_outerGrid->setRowStretch(2, 1);
    m_outerGrid->setColumnStretch(0, 1);
    m_outerGrid->setColumnStretch(1, 0);
    m_outerGrid->setColumnMinimumWidth(1, m_boxWidth);
    m_outerGrid->setColumnStretch(2, 1);

    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("panel"));
    m_panel->setFixedSize(m_boxWidth, m_boxHeight);
    SetBackgroundColor(m_panel, 255, 255, 255, 0);

    m_closeButton = new My_button(2, m_panel);
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    m_closeButton->SetImageFile(QStringLiteral(":images/kiv/common/btn_close_window_2.png"));
    m_titleBar = new QWidget(m_panel);
    m_titleBar->setObjectName(QStringLiteral("titleBar"));
    m_titleBar->setFixedSize(m_boxWidth, 30);
    SetBackgroundColor(m_titleBar, 20, 172, 213, 0);
    m_spacer = new QWidget(m_panel);
    m_spacer->setObjectName(QStringLiteral("spacer"));
    m_titleLabel = new QLabel(m_panel);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setStyleSheet(kLabelStyle);
    m_messageLabel = new QLabel(m_panel);
    m_messageLabel->setObjectName(QStringLiteral("messageLabel"));
    m_messageLabel->setMaximumWidth(m_boxWidth - 60);
    m_messageLabel->setWordWrap(true);
    m_messageLabel->setStyleSheet(kLabelStyle);

    m_okButton = BoxButton(m_panel, "okButton", kOkStyle, QStringLiteral("确定"));
    m_cancelButton = BoxButton(m_panel, "cancelButton", kCancelStyle, QStringLiteral("取消"));

    setLayout(m_outerGrid);
    m_outerGrid->addWidget(m_panel, 1, 1);
    m_panel->setLayout(m_innerGrid);
    m_innerGrid->addWidget(m_titleBar, 0, 0, 1, 5);
    m_innerGrid->addWidget(m_spacer, 1, 0, 1, 5);
    // Cancel is pushed right and OK left, so both sit against the middle gap: 140 + 22 + 140
    // pixels.
    m_innerGrid->addWidget(m_cancelButton, 2, 1, Qt::AlignRight);
    m_innerGrid->addWidget(m_okButton, 2, 3, Qt::AlignLeft);
    // The title label shares its cells with the title bar and shows on top because it was created
    // later.
    m_innerGrid->addWidget(m_titleLabel, 0, 0, 1, 5);
    m_innerGrid->addWidget(m_messageLabel, 1, 1, 1, 3, Qt::AlignCenter);

    // The close button is in no layout, so it is placed by hand, 5 pixels from the panel's top and
    // right edges. It was created before the title bar and would lie beneath it without raise().
    m_closeButton->setGeometry(m_boxWidth - m_closeButton->width() - 5, 5, m_closeButton->width(),
                               m_closeButton->height());
    m_closeButton->raise();

    connect(m_okButton, &MyButtonAlphaBack::clicked, this, &MyMsgBox::slot_btn_window_mbtn_ok_clicked);
    connect(m_closeButton, &My_button::clicked, this, &MyMsgBox::slot_btn_window_close_clicked);
    connect(m_cancelButton, &MyButtonAlphaBack::clicked, this, &MyMsgBox::slot_btn_window_close_clicked);
}

void MyMsgBox::SetMessage(const QString& text) {
    // Eight pixels per byte fits the 16 pixel font, where a two-byte Chinese character is about 16
    // wide. Ten such characters give 160; in a box 400 wide, 50 bytes would give 400 but are cut
    // to 340, and the text wraps.
    m_messageLabel->setFixedWidth(std::min(8 * Local8BitLength(text), m_boxWidth - 60));
    m_messageLabel->setText(text);
}

void MyMsgBox::SetButtonTexts(const QString& okText, const QString& cancelText) {
    if (!okText.isEmpty())
        m_okButton->SetText(okText);
    if (!cancelText.isEmpty())
        m_cancelButton->SetText(cancelText);
}

void MyMsgBox::slot_btn_window_close_clicked() {
    reject();
}

void MyMsgBox::slot_btn_window_mbtn_ok_clicked() {
    accept();
}

void MyMsgBox::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath body;
    body.setFillRule(Qt::WindingFill);
    body.addRect(5, 5, width() - 10, height() - 10);
    painter.fillPath(body, QBrush(QColor(5, 5, 5, 55)));

    // Five outlines, each a pixel further out and fainter.
    for (int i = 0; i < 5; ++i) {
        QPainterPath ring;
        ring.setFillRule(Qt::WindingFill);
        // Both sizes grow by 2 per step, so the outline stays centred: i = 0 lies at (5, 5) on the
        // edge of the box, i = 4 at (1, 1), still inside the window.
        ring.addRoundedRect(5 - i, 5 - i, width() - 2 * (5 - i), height() + 2 * i - 10, 2, 2);
        // The alpha runs 155, 90, 63, 42, 25, falling fastest next to the box.
        painter.setPen(QColor(5, 5, 5, int(155 - std::sqrt(double(i)) * 65)));
        painter.drawPath(ring);
    }
}

// The offset from window corner to pointer is kept for the whole drag. Pressing at (500, 400) with
// the window at (450, 380) gives (50, 20), so a pointer at (600, 450) puts the window at (550,
// 430).
void MyMsgBox::mousePressEvent(QMouseEvent* event) {
    m_windowPos = pos();
    m_pressPoint = event->globalPosition().toPoint();
    m_dragOffset = m_pressPoint - m_windowPos;
    if (event->button() == Qt::LeftButton)
        m_dragging = true;
}

// The window may leave the screen while it is dragged; the release brings it back.
void MyMsgBox::mouseMoveEvent(QMouseEvent* event) {
    if (m_dragging)
        move(event->globalPosition().toPoint() - m_dragOffset);
}

void MyMsgBox::mouseReleaseEvent(QMouseEvent* event) {
    // Runs for the release of any button, whether or not a drag was under way.
    move(InsideScreen(pos()));
    m_dragging = false;
}
