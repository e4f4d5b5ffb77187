#pragma once

#include <QString>

class QGridLayout;
class QLabel;
class QObject;
class QWidget;

// What the project page and the component page build alike. GUI thread.
namespace TaskPageParts {

// The page's white background and its grid: zero spacing, columns of 30 px, stretching and 35 px, rows
// of the given minimum heights, of which row 6 stretches.
QGridLayout* MakePageGrid(QWidget* page, const int (&rowHeights)[8]);
QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, const QString& style);
// A dotted line at the top of a label of the given height.
QLabel* MakeSeparator(QWidget* parent, const QString& name, int height);

} // namespace TaskPageParts
