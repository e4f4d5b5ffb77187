/*
 * Builds the grid, labels and separators for the pages; each is made with the given widget as
 * parent, which deletes it.
 */
#include "TaskPageParts.h"

#include "UiHelpers.h"

#include <QGridLayout>
#include <QLabel>

namespace TaskPageParts {

// The array reference carries its length, so an int array of another size does not compile.
QGridLayout* MakePageGrid(QWidget* page, const int (&rowHeights)[8]) {
    SetBackgroundColor(page, 255, 255, 255, 0);
    auto* grid = new QGridLayout(page);
    ZeroGridLayoutSpacing(grid);
    // The side columns are margins: on a page 1000 px wide the middle one gets 1000 - 30 - 35 =
    // 935 px.
    grid->setColumnMinimumWidth(0, 30);
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(2, 35);
    for (int row = 0; row < 8; ++row)
        grid->setRowMinimumHeight(row, rowHeights[row]);
    grid->setRowStretch(6, 1);
    return grid;
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, const QString& style) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    // Values are the service's project texts: shown as they are.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setStyleSheet(style);
    return label;
}

QLabel* MakeSeparator(QWidget* parent, const QString& name, int height) {
    // The label has no text; only its top border shows, and the rest of its height is space below
    // the line.
    QLabel* label =
        MakeLabel(parent, name, QString(), QStringLiteral("border-top:1px dotted rgb(127,127,127)"));
    label->setFixedHeight(height);
    return label;
}

} // namespace TaskPageParts
