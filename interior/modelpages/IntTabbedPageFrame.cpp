/*
 * Gives a page its background and a grid of three rows: a head for the tabs, a thin line and the
 * content. The grid is installed on the page, which owns it; the caller adds its own widgets to
 * the returned pointer.
 */
#include "IntTabbedPageFrame.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QWidget>

QGridLayout* IntTabbedPageFrame::Build(QWidget* page) {
    SetBackgroundImage(page, QStringLiteral(":images/kiv_interior/main/bg_main_middle_back.png"), 0, false);
    auto* line = new QWidget(page);
    line->setObjectName(QStringLiteral("headLine"));
    line->setFixedHeight(2);
    SetBackgroundImage(line, QStringLiteral(":images/kiv_interior/main/index/bg_head_center_line.png"), 0, false);

    auto* grid = new QGridLayout(page);
    ZeroGridLayoutSpacing(grid);
    // Columns 0 and 2 act as side margins: a page 1000 wide leaves 1000 - 16 - 24 = 960 for the
    // line.
    grid->setColumnMinimumWidth(0, 16);
    grid->setColumnStretch(0, 0);
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(2, 24);
    grid->setColumnStretch(2, 0);
    grid->setRowMinimumHeight(0, 48);
    grid->setRowStretch(1, 0);
    grid->setRowStretch(2, 1);
    grid->addWidget(line, 1, 1);
    return grid;
}
