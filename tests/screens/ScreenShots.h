#pragma once

#include <QList>
#include <QString>

#include <functional>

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

// What a shot set up only for its picture (a mark of a download under way, a check told as running) is undone
// by a step it leaves here: run once its picture is saved, before the next shot starts.
void AfterSave(std::function<void()> step);
void RunAfterSave();

} // namespace ScreenShots
