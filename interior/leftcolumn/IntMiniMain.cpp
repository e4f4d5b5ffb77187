/*
 * Builds the left column by stacking three sections in one grid and registers the result as page
 * 6. The middle and bottom sections register in their own constructors, so they are known to the
 * page manager before the column is. The sections do not know each other: the top's tab change
 * reaches the middle through the connection made here.
 */
#include "IntMiniMain.h"
#include "IntMiniMainBottom.h"
#include "IntMiniMainMiddle.h"
#include "IntMiniMainTop.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"

#include <QGridLayout>

IntMiniMain::IntMiniMain(QWidget* parent) : IF_MiniMain(parent) {
    setObjectName(QStringLiteral("IntMiniMain"));
    InitThisUI();
    UiDriverManager::Instance()->RegisterPage(this, 6);
}

void IntMiniMain::InitThisUI() {
    setFixedWidth(280);
    SetBackgroundImage(this, QStringLiteral(":images/kiv/mini/bg_midd_ex.png"), 0, false);
    m_grid = new QGridLayout(this);
    ZeroGridLayoutSpacing(m_grid);
    m_grid->setRowStretch(0, 0);
    // Only the middle's row stretches, so it takes all the height the other sections leave.
    m_grid->setRowStretch(1, 1);
    m_grid->setRowStretch(2, 0);
    m_grid->setRowStretch(3, 0);
    m_grid->setColumnStretch(0, 1);
    m_grid->setColumnMinimumWidth(1, 1);

    m_top = new IntMiniMainTop(this);
    m_middle = new IntMiniMainMiddle(this);
    m_bottom = new IntMiniMainBottom(this);
    auto* separator = new QWidget(this);
    separator->setObjectName(QStringLiteral("columnLine"));
    separator->setFixedWidth(1);
    SetBackgroundColor(separator, 59, 83, 108, 0);
    m_grid->addWidget(m_top, 0, 0);
    m_grid->addWidget(m_middle, 1, 0);
    m_grid->addWidget(m_bottom, 3, 0);
    m_grid->addWidget(separator, 0, 1, 4, 1);

    m_edgePicture = new QWidget(this);
    m_edgePicture->setObjectName(QStringLiteral("edgePicture"));
    SetBackgroundImage(m_edgePicture, QStringLiteral(":images/kiv/mini/bg_mini_left_fix.png"), 0, true);
    // The picture is in no layout: it takes no room from the sections and, once raised, is drawn
    // over them.
    m_edgePicture->move(0, 0);
    m_edgePicture->raise();
    m_edgePicture->hide();

    connect(m_top, &IntMiniMainTop::signal_btn_menu_changed, m_middle,
            &IntMiniMainMiddle::slot_mini_top_main_menu_changed);
}

void IntMiniMain::SetEdgePictureVisible(bool show) {
    m_edgePicture->setVisible(show);
}

void IntMiniMain::ApplyWindowRect(const QRect&) {}
