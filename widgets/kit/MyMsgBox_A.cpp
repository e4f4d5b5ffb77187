/*
 * Shows a message panel with OK, cancel and close buttons on a half-transparent dark veil laid
 * over the main window. The constructor builds everything in InitThisUI; SetMessage and
 * SetButtonTexts then fill in the words. An outer grid places the panel on the veil, and an inner
 * grid places the title bar and two message lines in the panel. The buttons are positioned by hand
 * above that grid. Both OK and cancel accept the dialog, so m_result, and not the dialog code,
 * tells them apart.
 */
#include "MyMsgBox_A.h"
#include "IF_UiPageHost.h"
#include "MyButtonAlphaBack.h"
#include "My_button.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>

namespace {
// The veil covers the main window's client area, which starts (5, 6) inside the window.
const QSize kVeilSize(1123, 700);
const QPoint kClientOffset(5, 6);
const QString kLabelStyle = QStringLiteral("color:rgb(51,51,51);font:14px;");
const QString kButtonHover = QStringLiteral(
    ".MyButtonAlphaBack{background: rgb(45,62,80);border:0px solid rgb(45,62,80);border-radius: 4px;}");
const QString kButtonNormal = QStringLiteral(
    ".MyButtonAlphaBack{background: rgb(221,221,221);border:0px solid rgb(150,149,146);border-radius: 4px;}");
const QString kButtonCaption = QStringLiteral("color: rgb(255,255,255);font:16px;");
} // namespace

MyMsgBox_A::MyMsgBox_A(int boxWidth, int boxHeight, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_boxWidth(boxWidth), m_boxHeight(boxHeight) {
    // Without this attribute the window's background would be opaque and the veil could not let
    // the main window show through.
    setAttribute(Qt::WA_TranslucentBackground);
    InitThisUI();
}

void MyMsgBox_A::InitThisUI() {
    if (QScreen* screen = QGuiApplication::primaryScreen())
        m_screenArea = screen->availableGeometry();

    setFixedSize(kVeilSize);
    const IF_UiPageHost* host = IF_UiPageHost::Registered();
    // Without a registered host the veil starts at (5,6) of the screen. With the main window at
    // (100,80) it starts at (105,86). The position is taken once, so the box does not follow a
    // window that moves later.
    move((host ? host->MainWindowGlobalPos() : QPoint()) + kClientOffset);

    // Made without a parent because the panel does not exist yet; setLayout hands it over below.
    m_innerGrid = new QGridLayout();
    ZeroGridLayoutSpacing(m_innerGrid);
    m_innerGrid->setRowMinimumHeight(0, 30);
    // Row 0 is the title bar, row 1 the separator, rows 2 and 4 the messages with a gap of 2
    // between them, and row 5 takes the remaining height.
    m_innerGrid->setRowMinimumHeight(1, 25);
    m_innerGrid->setRowMinimumHeight(3, 2);
    for (int r = 0; r <= 4; ++r)
        m_innerGrid->setRowStretch(r, 0);
    m_innerGrid->setRowStretch(5, 1);
    m_innerGrid->setColumnStretch(0, 0);
    m_innerGrid->setColumnStretch(1, 1);
    m_innerGrid->setColumnStretch(2, 0);
    m_innerGrid->setColumnStretch(3, 1);
    m_innerGrid->setColumnStretch(4, 0);

    m_outerGrid = new QGridLayout(this);
    ZeroGridLayoutSpacing(m_outerGrid);
    m_outerGrid->setRowStretch(0, 1);
    // Rows 0 and 2 share the spare height equally, but row 0 never gets less than 305. A panel 170
    // high leaves 530 of the 700, so it sits at y = 305 with 225 below it, lower than the middle.
    // Only panels up to 90 high are centred.
    m_outerGrid->setRowMinimumHeight(0, 305);
    m_outerGrid->setRowStretch(1, 0);
    m_outerGrid->setRowStretch(2, 1);
    m_outerGrid->setColumnStretch(0, 1);
    m_outerGrid->setColumnStretch(1, 0);
    m_outerGrid->setColumnStretch(2, 1);

    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("panel"));
    m_panel->setFixedSize(m_boxWidth, m_boxHeight);
    SetBackgroundColor(m_panel, 187, 194, 202, 0);

    m_closeButton = new My_button(2, m_panel);
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    m_closeButton->SetImageFile(QStringLiteral(":images/kiv/common/btn_close_window_2.png"));

    m_titleBar = new QWidget(m_panel);
    m_titleBar->setObjectName(QStringLiteral("titleBar"));
    m_titleBar->setFixedSize(m_boxWidth, 30);
    SetBackgroundColor(m_titleBar, 36, 50, 64, 0);
    m_separator = new QWidget(m_panel);
    m_separator->setObjectName(QStringLiteral("separator"));

    m_titleLabel = new QLabel(m_panel);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_messageLabel1 = new QLabel(m_panel);
    m_messageLabel1->setObjectName(QStringLiteral("messageLabel1"));
    m_messageLabel2 = new QLabel(m_panel);
    m_messageLabel2->setObjectName(QStringLiteral("messageLabel2"));
    for (QLabel* label : {m_titleLabel, m_messageLabel1, m_messageLabel2})
        label->setStyleSheet(kLabelStyle);
    for (QLabel* label : {m_messageLabel1, m_messageLabel2}) {
        // Word wrap needs a bounded width: a long message grows downwards inside a margin of 10 on
        // each side.
        label->setFixedWidth(m_boxWidth - 20);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignCenter);
    }

    m_okButton = new MyButtonAlphaBack(m_panel, 1, false);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_cancelButton = new MyButtonAlphaBack(m_panel, 1, false);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    for (MyButtonAlphaBack* button : {m_okButton, m_cancelButton}) {
        // The kind 1 constructor gives the buttons a white bordered look, which these sheets
        // replace.
        button->SetStyleSheets(kButtonHover, kButtonNormal);
        button->SetTextStyle(kButtonCaption);
        button->setFixedSize(78, 32);
    }
    m_okButton->SetText(QStringLiteral("确定"));
    m_cancelButton->SetText(QStringLiteral("取消"));

    m_outerGrid->addWidget(m_panel, 1, 1);
    m_panel->setLayout(m_innerGrid);
    m_innerGrid->addWidget(m_titleBar, 0, 0, 1, 5);
    m_innerGrid->addWidget(m_separator, 1, 0, 1, 5);
    m_innerGrid->addWidget(m_titleLabel, 0, 0, 1, 5);
    m_innerGrid->addWidget(m_messageLabel1, 2, 1, 1, 3, Qt::AlignCenter);
    m_innerGrid->addWidget(m_messageLabel2, 4, 1, 1, 3, Qt::AlignCenter);

    m_closeButton->move(m_boxWidth - m_closeButton->width() - 5, 5);
    // Fixed places: cancel covers x 94 to 172 and OK 223 to 301, both y 120 to 152. The panel must
    // be at least 301 by 152 to show them whole, and at 395 wide the side margins are equal.
    m_cancelButton->move(94, 120);
    m_okButton->move(223, 120);
    // The title bar was created after the close button and would otherwise lie over it and take
    // its clicks.
    for (QWidget* button : {static_cast<QWidget*>(m_closeButton), static_cast<QWidget*>(m_cancelButton),
                            static_cast<QWidget*>(m_okButton)})
        button->raise();

    connect(m_okButton, &MyButtonAlphaBack::clicked, this, &MyMsgBox_A::slot_btn_window_mbtn_ok_clicked);
    connect(m_cancelButton, &MyButtonAlphaBack::clicked, this,
            &MyMsgBox_A::slot_btn_window_mbtn_cancel_clicked);
    connect(m_closeButton, &My_button::clicked, this, &MyMsgBox_A::slot_btn_window_close_clicked);
}

void MyMsgBox_A::SetMessage(const QString& line1, const QString& line2) {
    m_messageLabel1->setText(line1);
    m_messageLabel2->setText(line2);
}

// An empty text keeps the button's present caption, so one of the two can be changed alone.
void MyMsgBox_A::SetButtonTexts(const QString& okText, const QString& cancelText) {
    if (!okText.isEmpty())
        m_okButton->SetText(okText);
    if (!cancelText.isEmpty())
        m_cancelButton->SetText(cancelText);
}

// Leaves m_result as it was; the rejected dialog code is what marks this way out.
void MyMsgBox_A::slot_btn_window_close_clicked() {
    reject();
}

void MyMsgBox_A::slot_btn_window_mbtn_ok_clicked() {
    m_result = 1;
    accept();
}

// Accepts as OK does, so a caller that looks only at the dialog code takes cancel for consent.
void MyMsgBox_A::slot_btn_window_mbtn_cancel_clicked() {
    m_result = 2;
    accept();
}

void MyMsgBox_A::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // An alpha of 125 out of 255 darkens what lies behind by about half. The panel is a child
    // widget, so it is painted after the veil and stays undimmed.
    painter.fillRect(QRect(QPoint(0, 0), kVeilSize), QColor(3, 3, 3, 125));
}
