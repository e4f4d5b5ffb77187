/*
 * Builds the shared look of the framed windows and moves them by mouse. BuildOldFrameLayouts nests
 * two rows and a border grid in the window's outer grid, through which Qt makes the window the
 * parent of the title bar, labels and content. OldFrameDrag keeps the state of one drag from Begin
 * to End.
 */
#include "OldFrameParts.h"
#include "UiHelpers.h"

#include <QBrush>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QWidget>

void SetTransparentBackground(QWidget* widget) {
    QPalette palette;
    palette.setBrush(widget->backgroundRole(), QBrush(Qt::transparent));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

const QString (&OldFrameBorderPictures())[5] {
    // Static, because the caller receives a reference to the array itself.
    static const QString pictures[5] = {
        QStringLiteral(":/images/login_middle_left.png"), QStringLiteral(":/images/login_middle_right.png"),
        QStringLiteral(":/images/login_bottom_left.png"), QStringLiteral(":/images/login_bottom_center.png"),
        QStringLiteral(":/images/login_bottom_right.png")};
    return pictures;
}

OldFrameLayouts BuildOldFrameLayouts(QWidget* window, QWidget* titleBar, int width,
                                     QLabel* const (&labels)[5], QWidget* content) {
    OldFrameLayouts layouts;
    layouts.outerGrid = new QGridLayout;
    ZeroGridLayoutSpacing(layouts.outerGrid);
    window->setLayout(layouts.outerGrid);
    layouts.outerGrid->setRowStretch(0, 0);
    layouts.outerGrid->setRowMinimumHeight(0, 23);
    layouts.outerGrid->setRowStretch(1, 1);
    layouts.topRow = new QHBoxLayout;
    layouts.bottomRow = new QHBoxLayout;
    layouts.outerGrid->addLayout(layouts.topRow, 0, 0);
    layouts.outerGrid->addLayout(layouts.bottomRow, 1, 0);

    titleBar->setFixedSize(width, 30);
    layouts.topRow->addWidget(titleBar);

    QGridLayout* grid = layouts.borderGrid = new QGridLayout;
    ZeroGridLayoutSpacing(grid);
    grid->setRowStretch(0, 1);
    grid->setRowStretch(1, 0);
    grid->setRowMinimumHeight(1, 15);
    grid->setColumnStretch(0, 0);
    grid->setColumnMinimumWidth(0, 6);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 0);
    grid->setColumnMinimumWidth(2, 6);
    grid->addWidget(labels[0], 0, 0);
    grid->addWidget(labels[1], 0, 2);
    grid->addWidget(labels[2], 1, 0);
    grid->addWidget(labels[3], 1, 1);
    grid->addWidget(labels[4], 1, 2);
    // Labels 2 to 4 fill the bottom row, so their height matches its minimum of 15.
    for (int i = 2; i < 5; ++i)
        labels[i]->setFixedHeight(15);
    // Until this call the border grid belongs to no window; adding it hands the labels placed
    // above to the window.
    layouts.bottomRow->addLayout(grid);
    grid->addWidget(content, 0, 1);
    QPalette palette = content->palette();
    palette.setColor(QPalette::Window, Qt::transparent);
    content->setPalette(palette);
    content->setAutoFillBackground(true);
    return layouts;
}

void OldFrameDrag::Begin(const QWidget* window, const QPoint& globalPos) {
    m_windowPos = window->pos();
    m_pressPos = globalPos;
    // A window at (100, 50) pressed at (130, 60) gives the offset (30, 10); a move to (200, 90)
    // then puts it at (170, 80).
    m_offset = m_pressPos - m_windowPos;
    m_dragging = true;
}

void OldFrameDrag::MoveTo(QWidget* window, const QPoint& globalPos) const {
    if (m_dragging)
        window->move(globalPos - m_offset);
}

void OldFrameDrag::End(QWidget* window) {
    m_windowPos = window->pos();
    // Only y is corrected: a window at (40, -12) goes to (40, 0), while m_windowPos keeps the
    // position from before the correction.
    if (m_windowPos.y() < 0)
        window->move(m_windowPos.x(), 0);
    m_dragging = false;
}
