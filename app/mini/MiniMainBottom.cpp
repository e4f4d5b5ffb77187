/*
 * Arranges the widgets that MiniMainBottomBase makes: the counters go into a one-row grid, the two
 * buttons to fixed positions. MakeParts has to run before the first addWidget call, because the
 * widget pointers are null until then.
 */
#include "MiniMainBottom.h"
#include "C_TextButton.h"
#include "My_button.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"
#include "Ui_MyGifButton.h"
#include "WindowDragForwarder.h"

#include <QGridLayout>
#include <QLabel>

// The offset is the history window's width negated: with the button at global x 900, the window
// runs from 220 to 900.
MiniMainBottom::MiniMainBottom(QWidget* parent) : MiniMainBottomBase(parent, -680) {
    setObjectName(QStringLiteral("MiniMainBottom"));
    WindowDragForwarder::Install(this);
    InitThisUI();
    UiDriverManager::Instance()->RegisterPage(this, 603);
}

void MiniMainBottom::InitThisUI() {
    setFixedSize(280, 33);
    SetBackgroundImage(this, QStringLiteral(":/images/kiv/mini/bg_bottom.png"), 0, false);
    m_grid = new QGridLayout();
    ZeroGridLayoutSpacing(m_grid);
    m_grid->setColumnStretch(0, 1);
    m_grid->setColumnMinimumWidth(1, 18);
    m_grid->setColumnMinimumWidth(4, 16);
    m_grid->setColumnMinimumWidth(7, 13);
    setLayout(m_grid);

    MakeParts(QStringLiteral("在线: "), QStringLiteral("color:rgb(120,125,129);"),
              QStringLiteral(":images/kiv/mini/icon_online_user.png"),
              QStringLiteral(":images/kiv/mini/btn_open_setting.png"));
    m_grid->addWidget(m_onlineIcon, 0, 1, Qt::AlignVCenter);
    m_grid->addWidget(m_onlineCaption, 0, 2, Qt::AlignVCenter);
    m_grid->addWidget(m_onlineCount, 0, 3, Qt::AlignVCenter);
    m_grid->addWidget(m_separator, 0, 4, Qt::AlignCenter);
    m_grid->addWidget(m_memberCaption, 0, 5, Qt::AlignVCenter);
    m_grid->addWidget(m_memberCount, 0, 6, Qt::AlignVCenter);
    // The buttons are outside the grid, so they stay put when the counters appear.
    m_transferButton->move(37, 4);
    m_settingsButton->setGeometry(8, 4, 22, 22);
}
