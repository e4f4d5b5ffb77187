#pragma once

#include <QList>
#include <QString>

class QWidget;

// The shots of tools/screens. Each one reaches its window through the client's own calls, as a user's
// start or click would, and returns the widget to save; a shot whose call opens a modal dialog returns
// null, and the dialog that opens is saved (and closed) instead.
//
// To add a shot: write a function `QWidget* Shot…()` in ScreenShots.cpp and add one line to its table.
namespace ScreenShots {

struct Shot {
    const char* name;
    QWidget* (*reach)();
};

const QList<Shot>& All();

} // namespace ScreenShots
