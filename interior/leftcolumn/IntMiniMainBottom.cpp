/*
 * Lays out the status bar from parts that its base class supplies, then registers it as page 603.
 * The counts and captions sit in a grid, while the two buttons are placed by fixed coordinates on
 * top of it.
 */
#include "IntMiniMainBottom.h"
#include "C_TextButton.h"
#include "My_button.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"
#include "Ui_MyGifButton.h"

#include <QGridLayout>
#include <QLabel>

IntMiniMainBottom::IntMiniMainBottom(QWidget* parent) : MiniMainBottomBase(parent, 0) {
    setObjectName(QStringLiteral("IntMiniMainBottom"));
    InitThisUI();
    UiDriverManager::Instance()->RegisterPage(this, 603);
}

void IntMiniMainBottom::InitThisUI() {
    setFixedSize(280, 30);
    SetBackgroundImage(this, QStringLiteral(":images/kiv_interior/mini/bg_bottom.png"), 0, false);
    m_grid = new QGridLayout(this);
    ZeroGridLayoutSpacing(m_grid);
    m_grid->setColumnMinimumWidth(0, 15);
    m_grid->setColumnMinimumWidth(2, 3);
    m_grid->setColumnMinimumWidth(3, 16);
    m_grid->setColumnStretch(4, 1);
    m_grid->setColumnMinimumWidth(7, 13);

    // Must come before the placing below, which uses the parts it makes.
    MakeParts(QStringLiteral("在线人数: "), QStringLiteral("color:rgb(166,166,166);"),
              QStringLiteral(":images/kiv_interior/mini/icon_online_user.png"),
              QStringLiteral(":images/kiv_interior/mini/btn_open_setting.png"));
    m_grid->addWidget(m_onlineIcon, 0, 1, Qt::AlignVCenter);
    m_grid->addWidget(m_onlineCaption, 0, 3, Qt::AlignVCenter);
    m_grid->addWidget(m_onlineCount, 0, 4, Qt::AlignVCenter);
    m_grid->addWidget(m_separator, 0, 5, Qt::AlignCenter);
    m_grid->addWidget(m_memberCaption, 0, 6, Qt::AlignVCenter);
    m_grid->addWidget(m_memberCount, 0, 7, Qt::AlignVCenter);
    m_transferButton->move(165, 4);
    // Outside the grid: 7 + 16 + 7 = 30 centres the button in the bar's height, and 252 + 16
    // leaves 12 pixels on its right.
    m_settingsButton->setGeometry(252, 7, 16, 16);
}
