/*
 * Builds the 280-pixel column by stacking its top, middle and bottom parts in a grid where the
 * middle row takes the spare height, then registers it with UiDriverManager as page 6. The edge
 * picture lies outside that grid, over the parts, and stays hidden until SetEdgePictureVisible
 * shows it.
 */
#include "MiniMain.h"
#include "MiniMainBottom.h"
#include "MiniMainMiddle.h"
#include "MiniMainTop.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"

#include <QGridLayout>

MiniMain::MiniMain(QWidget* container) : IF_MiniMain(container) {
    setObjectName(QStringLiteral("MiniMain"));
    InitThisUI();
    UiDriverManager::Instance()->RegisterPage(this, 6);
}

void MiniMain::InitThisUI() {
    setFixedWidth(280);
    SetBackgroundImage(this, QStringLiteral(":images/kiv/mini/bg_midd_ex.png"), 0, false);
    m_grid = new QGridLayout();
    ZeroGridLayoutSpacing(m_grid);
    m_grid->setRowStretch(0, 0);
    m_grid->setRowStretch(1, 1);
    m_grid->setRowStretch(2, 0);
    m_grid->setRowStretch(3, 0);
    m_top = new MiniMainTop(this);
    // Built inside the column rather than moved into it by the layout afterwards with all their children.
    m_middle = new MiniMainMiddle(this);
    m_bottom = new MiniMainBottom(this);
    m_edgePicture = new QWidget(this);
    m_edgePicture->setObjectName(QStringLiteral("miniEdgePicture"));
    SetBackgroundImage(m_edgePicture, QStringLiteral(":images/kiv/mini/bg_mini_left_fix.png"), 0, true);
    setLayout(m_grid);
    m_grid->addWidget(m_top, 0, 0);
    m_grid->addWidget(m_middle, 1, 0);
    m_grid->addWidget(m_bottom, 3, 0);
    // Placed by hand, as a grid cell would make the picture take room from the parts.
    m_edgePicture->move(0, 0);
    m_edgePicture->raise();
    m_edgePicture->hide();
}

void MiniMain::SetEdgePictureVisible(bool show) {
    m_edgePicture->setVisible(show);
}

// The rectangle is ignored: this column does not place itself.
void MiniMain::ApplyWindowRect(const QRect&) {}
