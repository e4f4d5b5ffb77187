#pragma once

class QGridLayout;
class QWidget;

// The frame of the Interior pages that put a row of tabs over their view (my uploads, my downloads, the
// search results): the pages' background picture and a grid without spacing, columns 16 | stretch | 24 and
// rows 48 (the tabs) | a 2-pixel separator line at (1, 1) | the view, which takes the height left.
namespace IntTabbedPageFrame {

// Builds the frame on the page and returns its grid, which the page owns.
QGridLayout* Build(QWidget* page);

} // namespace IntTabbedPageFrame
