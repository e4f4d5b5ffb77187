/*
 * Turns a list of ids and pictures into a grid of buttons and passes each button's click on as the
 * menu's own signal. The map from id to button, guarded by the mutex, serves both the lookup and
 * the marking of a chosen icon.
 */
#include "IntMiniMainMenu.h"
#include "My_button.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QMutexLocker>

IntMiniMainMenu::IntMiniMainMenu(const QList<Entry>& entries, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("IntMiniMainMenu"));
    InitThisUI(entries);
}

void IntMiniMainMenu::InitThisUI(const QList<Entry>& entries) {
    setFixedWidth(280);
    m_grid = new QGridLayout(this);
    ZeroGridLayoutSpacing(m_grid);
    m_grid->setRowMinimumHeight(0, 20);
    for (int row : {2, 4, 6, 8})
        m_grid->setRowMinimumHeight(row, 18);
    m_grid->setRowStretch(10, 1);
    m_grid->setColumnMinimumWidth(0, 15);
    m_grid->setColumnMinimumWidth(2, 18);
    m_grid->setColumnMinimumWidth(4, 18);
    m_grid->setColumnMinimumWidth(6, 11);
    m_grid->setColumnStretch(7, 1);

    QMutexLocker lock(&m_mutex);
    for (int i = 0; i < entries.size(); ++i) {
        const int id = entries.at(i).first;
        auto* button = new My_button(3, this);
        button->setObjectName(QStringLiteral("menuIcon%1").arg(id));
        button->SetImageFile(entries.at(i).second);
        button->SetId(id);
        // Entries take the odd rows and columns; the even ones are gaps. Entry 4 goes to row 1 * 2
        // + 1 = 3 and column 1 * 2 + 1 = 3.
        m_grid->addWidget(button, (i / 3) * 2 + 1, (i % 3) * 2 + 1);
        connect(button, &My_button::Iclicked, this, &IntMiniMainMenu::signal_btn_tab_clicked);
        m_buttons.insert(id, button);
        m_ids << id;
    }
}

My_button* IntMiniMainMenu::GetButton(int id) {
    QMutexLocker lock(&m_mutex);
    // The mutex is not recursive, so this must not be called with it held.
    return m_buttons.value(id);
}

void IntMiniMainMenu::slot_btn_tab_clicked(int id) {
    QMutexLocker lock(&m_mutex);
    // An id the menu lacks leaves every button plain and clickable.
    for (auto it = m_buttons.cbegin(); it != m_buttons.cend(); ++it) {
        const bool chosen = it.key() == id;
        it.value()->SetState(chosen ? 3 : 1);
        it.value()->SetClickable(!chosen);
    }
}
