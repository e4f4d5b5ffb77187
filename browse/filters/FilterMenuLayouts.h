#pragma once

#include <QColor>
#include <QSize>

class QGridLayout;
class QLabel;
class QVBoxLayout;
class QWidget;

// The layouts the filter bar's buttons and popups share. GUI thread.

// A picture button's title grid: a left margin, the title left-aligned and vertically centred, a 3 px right
// margin and a 1 px bottom row. Becomes the button's layout.
QGridLayout* LayTitledButton(QWidget* button, QLabel* title, int leftMargin);

// A drop-down popup's frame: its fixed size and background colour, corners rounded to 3 px, the inner widget
// centred in a grid that becomes the popup's layout. Returns the empty box that becomes the inner widget's
// layout; the grid goes to *grid.
QVBoxLayout* LayPopupFrame(QWidget* popup, QSize size, const QColor& background, QWidget* inner,
                           QGridLayout** grid);
