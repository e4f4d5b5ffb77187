/*
 * Builds a fixed-size strip with one centred picture button and hands its clicks straight to the
 * shared UiDriverManager, so the strip keeps no mode state of its own.
 */
#include "MiniModeSwitcher.h"
#include "My_button.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"

#include <QGridLayout>

MiniModeSwitcher::MiniModeSwitcher(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MiniModeSwitcher"));
    setFixedSize(12, 700);
    SetBackgroundImage(this, QStringLiteral(":images/kiv/mini/bg_mini_mode_switch.png"), 0, false);
    m_button = new My_button(1, this);
    m_button->setObjectName(QStringLiteral("btnMiniModeSwitch"));
    m_button->SetImageFile(QStringLiteral(":images/kiv/mini/btn_mini_mode_switch.png"));
    m_grid = new QGridLayout();
    ZeroGridLayoutSpacing(m_grid);
    // Rows 0 and 2 share the spare height equally and row 1 takes none, which keeps the button
    // vertically centred.
    m_grid->setRowStretch(0, 1);
    m_grid->setRowStretch(1, 0);
    m_grid->setRowStretch(2, 1);
    setLayout(m_grid);
    m_grid->addWidget(m_button, 1, 0);
    connect(m_button, &My_button::clicked, UiDriverManager::Instance(),
            &UiDriverManager::Slot_switch_normal_mini_mode);
}
