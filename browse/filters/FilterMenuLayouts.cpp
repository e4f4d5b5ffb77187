#include "FilterMenuLayouts.h"

#include "UiHelpers.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

QGridLayout* LayTitledButton(QWidget* button, QLabel* title, int leftMargin) {
    auto* grid = new QGridLayout(button);
    ZeroGridLayoutSpacing(grid);
    grid->setColumnStretch(0, 0);
    grid->setColumnMinimumWidth(0, leftMargin);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 0);
    grid->setColumnStretch(3, 0);
    grid->setColumnMinimumWidth(3, 3);
    grid->setRowStretch(0, 1);
    grid->setRowStretch(1, 0);
    grid->setRowMinimumHeight(1, 1);
    grid->addWidget(title, 0, 1, Qt::AlignLeft | Qt::AlignVCenter);
    return grid;
}

QVBoxLayout* LayPopupFrame(QWidget* popup, QSize size, const QColor& background, QWidget* inner,
                           QGridLayout** grid) {
    popup->setFixedSize(size);
    SetBackgroundColor(popup, background.red(), background.green(), background.blue(), 0);
    SetRoundedMask(popup, 3);
    *grid = new QGridLayout(popup);
    ZeroGridLayoutSpacing(*grid);
    (*grid)->addWidget(inner, 0, 0, Qt::AlignCenter);
    auto* box = new QVBoxLayout(inner);
    ZeroBoxLayoutSpacing(box);
    return box;
}
