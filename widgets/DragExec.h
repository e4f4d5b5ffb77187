#pragma once

#include <Qt>

class QDrag;

// Where a widget's drag runs: QDrag::exec blocks in the window system's drag loop until the user drops,
// which a test cannot drive. Widgets start drags through Current(); tests install one that records the
// drag's mime data, pixmap and hot spot and returns at once.
class DragExec {
public:
    virtual ~DragExec();

    // Runs the drag and returns the action the drop took.
    virtual Qt::DropAction Exec(QDrag* drag, Qt::DropActions supported, Qt::DropAction defaultAction) = 0;

    // The one in use: QDrag::exec itself unless another was installed.
    static DragExec* Current();
    // Installs one (the caller keeps ownership); null goes back to QDrag::exec.
    static void Install(DragExec* exec);
};
