/*
 * Builds a frameless-looking popup in which a child widget draws the border while a three-by-three
 * grid holds AddWidget's content in its centre cell.
 */
#include "Ui_BorderWidgetFrame.h"

#include "UiHelpers.h"

#include <QGridLayout>

Ui_BorderWidgetFrame::Ui_BorderWidgetFrame(int width, int height, QWidget* parent)
    : QWidget(parent, Qt::Popup), frameWidth(width), frameHeight(height), parentWidget(parent) {
    InitThisUI();
}

void Ui_BorderWidgetFrame::InitThisUI() {
    setFixedSize(frameWidth, frameHeight);
    SetBackgroundColor(this, 255, 255, 255, 0);
    SetRoundedMask(this, 3);
    // Placed by geometry, outside the grid, and created first, so content parented to the frame
    // later stacks above it.
    border = new QWidget(this);
    border->setObjectName(QStringLiteral("border"));
    border->setStyleSheet(QStringLiteral("border:1px solid rgb(177,177,177);border-radius:3px;"));
    border->setGeometry(0, 0, frameWidth, frameHeight);

    outerGrid = new QGridLayout(this);
    ZeroGridLayoutSpacing(outerGrid);
    // The outer rows and columns reserve the border line: with zero margins and spacing, a 100 by
    // 60 frame leaves 98 by 58 for content.
    for (int i : {0, 2}) {
        outerGrid->setRowMinimumHeight(i, 1);
        outerGrid->setRowStretch(i, 0);
        outerGrid->setColumnMinimumWidth(i, 1);
        outerGrid->setColumnStretch(i, 0);
    }
    outerGrid->setRowStretch(1, 1);
    outerGrid->setColumnStretch(1, 1);
    innerGrid = new QGridLayout;
    ZeroGridLayoutSpacing(innerGrid);
    outerGrid->addLayout(innerGrid, 1, 1);
}

void Ui_BorderWidgetFrame::AddWidget(QWidget* widget) {
    innerGrid->addWidget(widget);
}
