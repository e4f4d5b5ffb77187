/*
 * Builds the twelve-button menu from a single table and ties each button to its page id. The
 * constructor goes through the table twice, first to make and place the buttons, then to set their
 * ids and fill the map that SetCurrentButton and GetButton search under the mutex. Clicks leave
 * through signal_btn_tab_clicked.
 */
#include "MiniMainMenu.h"
#include "My_button.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QMutexLocker>

namespace {

struct Cell {
    int picture; // btn_menuN
    int row;
    int column;
    int pageId;
};

// Buttons take the odd rows and columns; the even ones are the gaps sized in the constructor.
const Cell kCells[12] = {
    {0, 1, 1, 316}, {1, 1, 3, 303}, {2, 1, 5, 304}, {3, 3, 1, 305}, {4, 3, 3, 306},  {5, 3, 5, 307},
    {6, 5, 1, 308}, {7, 5, 3, 301}, {8, 5, 5, 309}, {9, 7, 1, 310}, {10, 7, 3, 302}, {11, 7, 5, 400},
};

} // namespace

MiniMainMenu::MiniMainMenu(QWidget*) : QWidget(nullptr) {
    setObjectName(QStringLiteral("MiniMainMenu"));
    setFixedWidth(280);
    m_grid = new QGridLayout();
    ZeroGridLayoutSpacing(m_grid);
    m_grid->setRowMinimumHeight(0, 20);
    for (int row : {2, 4, 6})
        m_grid->setRowMinimumHeight(row, 18);
    m_grid->setRowStretch(8, 1);
    m_grid->setColumnMinimumWidth(0, 15);
    m_grid->setColumnMinimumWidth(2, 18);
    m_grid->setColumnMinimumWidth(4, 18);
    m_grid->setColumnMinimumWidth(6, 11);
    m_grid->setColumnStretch(7, 1);
    setLayout(m_grid);
    // The buttons are members in the order btn_menu1 to btn_menu11, then btn_menu0.
    for (const Cell& cell : kCells) {
        auto* button = new My_button(2, this);
        button->setObjectName(QStringLiteral("btnMainMenu%1").arg(cell.pageId));
        button->SetImageFile(QStringLiteral(":images/kiv/mini/menu/btn_menu%1.png").arg(cell.picture));
        // Shifts the picture number down by one and wraps 0 to the end: 1 gives index 0, 11 gives
        // 10 and 0 gives 11.
        m_buttons[(cell.picture + 11) % 12] = button;
        m_grid->addWidget(button, cell.row, cell.column);
    }
    QMutexLocker lock(&m_buttonsMutex);
    for (const Cell& cell : kCells) {
        My_button* button = m_buttons[(cell.picture + 11) % 12];
        button->SetId(cell.pageId);
        m_buttonByPage.insert(cell.pageId, button);
    }
    for (My_button* button : m_buttons)
        connect(button, &My_button::Iclicked, this, &MiniMainMenu::signal_btn_tab_clicked);
}

// An id without a button, such as 300, restores all twelve. The mutex is not recursive and is held
// during the button calls, so nothing they trigger may call GetButton on the same thread.
void MiniMainMenu::SetCurrentButton(int pageId) {
    QMutexLocker lock(&m_buttonsMutex);
    for (auto it = m_buttonByPage.constBegin(); it != m_buttonByPage.constEnd(); ++it) {
        const bool chosen = it.key() == pageId;
        it.value()->SetClickable(!chosen);
        it.value()->SetState(chosen ? 2 : 1);
    }
}

My_button* MiniMainMenu::GetButton(int pageId) {
    QMutexLocker lock(&m_buttonsMutex);
    // Gives null for an id that has no button.
    return m_buttonByPage.value(pageId);
}
