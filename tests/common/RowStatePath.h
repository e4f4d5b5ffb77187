#pragma once

#include <QString>
#include <QTest>

#include <functional>

// The path every list that lets its rows go while they are out of view shares: a row is brought into a
// state while it is in view; its page leaves the view and the row goes; a notice may come while no row
// exists; the page comes back and the row is built again; the user may act on the row built again. The row
// built again must show what the row it replaces would have shown had it stayed.
struct RowStatePath {
    std::function<void()> enterState; // in view
    std::function<void()> leaveView;  // returns once the list's rows are gone
    std::function<void()> whileAway;  // optional: a notice that finds no row
    std::function<void()> comeBack;   // returns once the row is built again
    std::function<void()> again;      // optional: what the user does to the row built again
    std::function<QString()> look;    // what the row shows, in words
};

// `before` is what the row shows in its state, `after` what the row it replaces would show at the end.
inline void RunRowStatePath(const RowStatePath& path, const QString& before, const QString& after) {
    path.enterState();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(path.look(), before);
    path.leaveView();
    if (QTest::currentTestFailed())
        return;
    if (path.whileAway)
        path.whileAway();
    path.comeBack();
    if (QTest::currentTestFailed())
        return;
    if (path.again)
        path.again();
    QCOMPARE(path.look(), after);
}
