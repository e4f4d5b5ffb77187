/*
 * Builds a one-row bar of five columns and forwards its mouse events to the owner, which holds the
 * drag state and does the moving. A click on the close button goes to the owner's m_close. With a
 * null owner the bar has no parent, the close button stays unconnected and the mouse handlers do
 * nothing.
 */
#include "QDialogtopbar_A.h"
#include "My_button.h"
#include "OldFrameParts.h"
#include "RetiredResources.h"
#include "UiHelpers.h"
#include "ZB_From_A.h"

#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

QDialogtopbar_A::QDialogtopbar_A(ZB_From_A* owner) : QWidget(owner), m_owner(owner) {
    InitRetiredImages();
    SetTransparentBackground(this);
    m_leftLabel = new QLabel;
    // Gets its parent here, since no layout takes it in.
    m_spareLabel = new QLabel(this);
    m_spareLabel->hide();
    m_closeButton = new My_button(2);
    QPixmap picture;
    if (picture.load(QStringLiteral(":/images/dialog_button_min.png")))
        m_closeButton->SetImage(picture);
    m_closeButton->SetToolTipText(QStringLiteral("关闭"));
    m_logoButton = new My_button(1);
    m_logoButton->SetClickable(false);
    QPixmap logo;
    if (logo.load(QStringLiteral(":/images/logo_text.png")))
        m_logoButton->SetImage(logo);
    m_titleLabel = new QLabel;
    m_titleLabel->setFixedHeight(23);
    m_titleLabel->setFont(QFont());

    auto* grid = new QGridLayout;
    ZeroGridLayoutSpacing(grid);
    grid->setRowStretch(0, 0);
    grid->setRowMinimumHeight(0, 25);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(0, 0);
    grid->setColumnMinimumWidth(0, 6);
    grid->setColumnStretch(1, 0);
    grid->setColumnMinimumWidth(1, 30);
    // Column 2 alone stretches and takes the width left over by the minimums 6 + 30 + 20 + 54 =
    // 110: a bar 400 wide leaves it 290, as long as no widget needs more than its column's
    // minimum.
    grid->setColumnStretch(2, 1);
    grid->setColumnStretch(3, 0);
    grid->setColumnMinimumWidth(3, 20);
    grid->setColumnStretch(4, 0);
    grid->setColumnMinimumWidth(4, 54);
    grid->addWidget(m_leftLabel, 0, 0);
    grid->addWidget(m_logoButton, 0, 1, Qt::AlignCenter);
    grid->addWidget(m_titleLabel, 0, 2, Qt::AlignLeft);
    // Column 3 holds no widget and keeps a gap of 20 pixels before the close button.
    grid->addWidget(m_closeButton, 0, 4, Qt::AlignRight | Qt::AlignTop);
    setLayout(grid);
    m_titleLabel->hide();
    if (m_owner)
        connect(m_closeButton, &My_button::clicked, m_owner, &ZB_From_A::m_close);
}

void QDialogtopbar_A::SetTitle(const QString& title) {
    m_titleLabel->setText(title);
}

void QDialogtopbar_A::mousePressEvent(QMouseEvent* event) {
    if (m_owner)
        m_owner->BeginDrag(event);
}

void QDialogtopbar_A::mouseMoveEvent(QMouseEvent* event) {
    if (m_owner)
        m_owner->DragTo(event);
}

void QDialogtopbar_A::mouseReleaseEvent(QMouseEvent*) {
    if (m_owner)
        m_owner->EndDrag();
}
