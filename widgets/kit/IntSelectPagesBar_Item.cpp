/*
 * Draws one cell as two stacked labels whose look the bar's style sheet decides, or as a picture
 * button for an arrow. Build must run first, since SetNumber and ApplyStyle use the labels and
 * grid it makes. SetNumber then fixes the type, on which the later look changes and hover events
 * depend.
 */
#include "IntSelectPagesBar_Item.h"
#include "My_button.h"
#include "UiHelpers.h"

#include <QGridLayout>

IntSelectPagesBar_Item::IntSelectPagesBar_Item(IF_SelectPagesBar* owner) : IF_SelectPagesBar_Item(owner) {}

void IntSelectPagesBar_Item::Build() {
    setFixedSize(26, 18);
    setCursor(Qt::PointingHandCursor);
    MakeLabels(QSize(18, 18));
    m_grid = new QGridLayout(this);
    ZeroGridLayoutSpacing(m_grid);
    // Two side columns of 4 around the 18 wide labels fill the cell's width of 26.
    m_grid->setColumnMinimumWidth(0, 4);
    m_grid->setColumnMinimumWidth(2, 4);
    m_grid->setColumnStretch(0, 0);
    m_grid->setColumnStretch(2, 0);
    m_grid->setColumnStretch(1, 1);
    m_grid->addWidget(m_borderLabel, 0, 1);
    m_grid->addWidget(m_textLabel, 0, 1);
    ConnectClicks();
    applyLook(0);
}

void IntSelectPagesBar_Item::SetNumber(int number, int type) {
    m_number = number;
    m_type = type;
    switch (type) {
    case 0:
        m_textLabel->setText(QString::number(number));
        break;
    case 1:
    case 2:
        // Only the two arrow cells carry a picture button; the number cells, the most of a bar, go without.
        if (!m_button) {
            m_button = new My_button(2, this);
            m_button->setObjectName(QStringLiteral("arrowButton"));
            m_grid->addWidget(m_button, 0, 1, Qt::AlignCenter);
            connect(m_button, &My_button::clicked, this, &IF_SelectPagesBar_Item::slot_this_clicked);
        }
        m_button->SetImageFile(type == 1 ? QStringLiteral(":images/kiv_interior/main/select_page_prev.png")
                                         : QStringLiteral(":images/kiv_interior/main/select_page_next.png"));
        m_borderLabel->hide();
        m_textLabel->hide();
        m_button->show();
        break;
    case 3:
        m_textLabel->clear();
        SetLook(m_textLabel, kLookGap);
        // A disabled widget gets no mouse input from Qt, so the gap cannot be clicked.
        setEnabled(false);
        break;
    default:
        break;
    }
}

void IntSelectPagesBar_Item::ApplyStyle(bool current) {
    m_isCurrent = current;
    applyLook(current ? kLookCurrent : kLookNormal);
}

// The underline is part of the text, so each change of look rewrites it: page 7 reads "<u>7</u>"
// when current and "7" otherwise. SetNumber writes the plain form, so ApplyStyle has to follow it
// for the current page.
void IntSelectPagesBar_Item::applyLook(int look) {
    if (m_type == 0)
        m_textLabel->setText(look == kLookCurrent ? QStringLiteral("<u>%1</u>").arg(m_number)
                                                  : QString::number(m_number));
    // The ellipsis keeps its picture whatever its cell is told.
    if (m_type != 3)
        SetLook(m_textLabel, look);
    SetLook(m_borderLabel, look);
}

void IntSelectPagesBar_Item::enterEvent(QEnterEvent* event) {
    if (m_type == 0 && !m_isCurrent)
        applyLook(kLookHover);
}

void IntSelectPagesBar_Item::leaveEvent(QEvent* event) {
    if (m_type == 0)
        applyLook(m_isCurrent ? kLookCurrent : kLookNormal);
}
