/*
 * Adds a red dot to a mine-menu row by placing a small grid of its own in the row's layout; the
 * menu switches it through SetDotVisible.
 */
#include "IntMiniMainMineMenu_RowItem_2.h"
#include "UiHelpers.h"

#include <QGridLayout>

IntMiniMainMineMenu_RowItem_2::IntMiniMainMineMenu_RowItem_2(QWidget* menu)
    : IntSideBar_ViewTable_RowItem_Son(nullptr) {
    setParent(menu);
    m_dot = new QWidget(this);
    m_dot->setObjectName(QStringLiteral("redDot"));
    SetBackgroundImage(m_dot, QStringLiteral(":images/control_common/ic_red_dot.png"), 0, true);
    m_dotGrid = new QGridLayout();
    ZeroGridLayoutSpacing(m_dotGrid);
    m_dotGrid->setRowMinimumHeight(0, 5);
    m_dotGrid->setRowStretch(2, 1);
    m_dotGrid->setColumnMinimumWidth(0, 3);
    m_dotGrid->setColumnStretch(2, 1);
    m_dotGrid->addWidget(m_dot, 1, 1);
    layout->addLayout(m_dotGrid, 0, 3);
    m_dot->raise();
    m_dot->hide();
}

void IntMiniMainMineMenu_RowItem_2::SetDotVisible(bool visible) {
    m_dot->setVisible(visible);
}

bool IntMiniMainMineMenu_RowItem_2::IsDotVisible() const {
    // Tells the dot's own setting; isVisible would be false whenever the row or the menu is
    // hidden.
    return !m_dot->isHidden();
}
