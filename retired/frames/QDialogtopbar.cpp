/*
 * Builds the title bar and passes its mouse events to the owner, which keeps the drag state. The
 * close button is connected to the owner's m_close, where the owner's kind decides between closing
 * and folding. Without an owner no connection is made and the mouse handlers do nothing.
 */
#include "QDialogtopbar.h"
#include "OldFrameParts.h"
#include "RetiredResources.h"
#include "UiHelpers.h"
#include "ZB_From.h"
#include "My_button.h"

#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

QDialogtopbar::QDialogtopbar(ZB_From* owner, int kind) : m_owner(owner) {
    InitRetiredImages();
    SetTransparentBackground(this);
    m_leftLabel = new QLabel;
    // Never placed: a hidden child, so that it goes with the bar.
    m_spareLabel = new QLabel(this);
    m_spareLabel->hide();
    m_closeButton = new My_button(3);
    QPixmap strip;
    // If the picture does not load, the button is still built, only without an image.
    if (strip.load(QStringLiteral(":/images/dialog_button_min.png")))
        m_closeButton->SetImage(strip);
    m_closeButton->SetToolTipText(QStringLiteral("关闭"));
    // The buttons of kinds 1 to 3 exist from the start, so that whoever asks for one can connect to it.
    for (My_button*& button : m_buttons) {
        // The loop variable is a reference, so this assignment fills the array.
        button = new My_button(3, this);
        button->hide();
    }

    auto* grid = new QGridLayout;
    ZeroGridLayoutSpacing(grid);
    setLayout(grid);
    if (kind == 1) {
        grid->setRowStretch(0, 0);
        grid->setRowMinimumHeight(0, 25);
        grid->setRowStretch(1, 1);
        grid->setColumnStretch(0, 0);
        grid->setColumnMinimumWidth(0, 6);
        grid->setColumnStretch(1, 1);
        grid->setColumnStretch(2, 0);
        grid->setColumnMinimumWidth(2, 54);
        m_titleLabel = new QLabel;
        m_titleLabel->setFont(QFont());
        // The grid is already installed, so adding a widget makes the bar its parent and Qt
        // deletes it with the bar.
        grid->addWidget(m_leftLabel, 0, 0);
        grid->addWidget(m_titleLabel, 0, 1, Qt::AlignLeft);
        grid->addWidget(m_closeButton, 0, 2, Qt::AlignLeft | Qt::AlignTop);
    } else {
        // Unplaced, they still belong to the bar.
        m_leftLabel->setParent(this);
        m_leftLabel->hide();
        m_closeButton->setParent(this);
        m_closeButton->hide();
    }
    if (m_owner)
        connect(m_closeButton, &My_button::clicked, m_owner, &ZB_From::m_close);
}

void QDialogtopbar::SetTitle(const QString& title) {
    if (m_titleLabel)
        m_titleLabel->setText(title);
}

My_button* QDialogtopbar::GetButton(int kind) const {
    // Kind 2 gives m_buttons[1]; 0 and 4 fall outside the range and give null.
    return kind >= 1 && kind <= 3 ? m_buttons[kind - 1] : nullptr;
}

void QDialogtopbar::mousePressEvent(QMouseEvent* event) {
    // Passed on for every kind; the owner's DragTo decides whether a move follows.
    if (m_owner)
        m_owner->BeginDrag(event);
}

void QDialogtopbar::mouseMoveEvent(QMouseEvent* event) {
    if (m_owner)
        m_owner->DragTo(event);
}

void QDialogtopbar::mouseReleaseEvent(QMouseEvent*) {
    if (m_owner)
        m_owner->EndDrag();
}
