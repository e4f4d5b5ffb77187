/*
 * Shows one cell of the bar as two labels, one for the text and one for the frame, each switched
 * between looks by SetLook. Build comes first, SetNumber then sets the text by type, and
 * ApplyStyle records whether the cell is current, which the hover handlers read.
 */
#include "SelectPagesBar_Item.h"
#include "UiHelpers.h"

#include <QGridLayout>

SelectPagesBar_Item::SelectPagesBar_Item(IF_SelectPagesBar* owner) : IF_SelectPagesBar_Item(owner) {}

void SelectPagesBar_Item::Build() {
    setFixedSize(23, 20);
    setCursor(Qt::PointingHandCursor);
    MakeLabels(size());
    auto* grid = new QGridLayout(this);
    ZeroGridLayoutSpacing(grid);
    // Both labels share grid cell 0,0, so the frame surrounds the text.
    grid->addWidget(m_borderLabel, 0, 0);
    grid->addWidget(m_textLabel, 0, 0);
    ConnectClicks();
    applyLook(false);
}

void SelectPagesBar_Item::SetNumber(int number, int type) {
    m_number = number;
    m_type = type;
    switch (type) {
    case 0:
        m_textLabel->setText(QString::number(number));
        break;
    case 1:
        m_textLabel->setText(QStringLiteral("<<"));
        break;
    case 2:
        m_textLabel->setText(QStringLiteral(">>"));
        break;
    case 3:
        m_textLabel->setText(QStringLiteral("..."));
        // A disabled widget takes no mouse clicks, so the "..." cell cannot be chosen.
        setEnabled(false);
        break;
    default:
        break;
    }
}

void SelectPagesBar_Item::ApplyStyle(bool current) {
    m_isCurrent = current;
    applyLook(current);
}

void SelectPagesBar_Item::applyLook(bool current) {
    SetLook(m_textLabel, current ? kLookCurrent : kLookNormal);
    SetLook(m_borderLabel, current ? kLookCurrent : kLookNormal);
}

void SelectPagesBar_Item::enterEvent(QEnterEvent* event) {
    // Enter events still reach a disabled widget, so type 3 is turned away here; the current cell
    // keeps its own frame.
    if (m_type == 3 || m_isCurrent)
        return;
    // The hover frames the number; its text keeps its colour.
    SetLook(m_borderLabel, kLookHover);
}

void SelectPagesBar_Item::leaveEvent(QEvent* event) {
    if (m_type == 3)
        return;
    // Goes by m_isCurrent at this moment, so a cell made current under the mouse keeps the current
    // look.
    applyLook(m_isCurrent);
}
