#pragma once
// What the benches that time the user's clicks from the press share, on the stall probe's clock: the shown
// widget a user would click, the click through the window system at a moment, a window's first show, and a
// click's stretch run through while noting when its result first shows (bench_webshown.cpp,
// bench_firstweb.cpp).
#include "BenchSupport.h"

#include <QList>
#include <QObject>

#include <functional>

class QEvent;
class QWidget;

namespace ClientBench {

// The user's pointer starts for the target this long before the press.
constexpr qint64 kMoveAndAimNs = 200LL * 1000 * 1000;
// The news window comes some 40 s after the sign-in; a client that shows none within this long fails.
constexpr qint64 kNewsLimitNs = 150LL * 1000 * 1000 * 1000;
// A news window's making comes before its show, within the same turn or a few before it.
constexpr qint64 kNewsBeforeShowNs = 2000LL * 1000 * 1000;

// The widget of the window a user clicks, by its object name; null unless it is shown.
QWidget* Shown(QWidget* window, const char* name);

// A user's click through the window system (ClickAsUser) whose press lands at the moment on the probe's
// clock, or at once when that is past: the pointer's move and the user's aim come before it. Returns the
// moment of the press on the probe's clock; -1 when nothing was clicked.
qint64 UserClickAt(QWidget* target, qint64 atNs, const Bench::StallProbe& probe);

// Runs the loop until `stretchNs` after `fromNs`, noting the first moment `shown` holds; when it has not by
// then, runs on until it does, a minute at most. That moment, -1 when it never held.
qint64 RunStretchNotingShown(const Bench::StallProbe& probe, qint64 fromNs, qint64 stretchNs,
                             const std::function<bool()>& shown);

// When a window of one of the classes was first shown, on the probe's clock; the show is noted in the events
// list.
class FirstShow : public QObject {
public:
    FirstShow(const Bench::StallProbe& clock, QList<const char*> classes);
    ~FirstShow() override;
    qint64 ShownNs() const { return m_shownNs; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const Bench::StallProbe& m_clock;
    QList<const char*> m_classes;
    qint64 m_shownNs = -1;
};

// The news windows of both editions, which the client shows by itself a while after a day's first sign-in.
inline QList<const char*> NewsWindows() {
    return {"HotNewsWindow", "IntHotNewsWindow"};
}

// Runs the loop until the news window has shown, at most kNewsLimitNs after the sign-in at `signedInNs`;
// false, told on stderr, when none came.
bool WaitForNews(const FirstShow& news, qint64 signedInNs, const Bench::StallProbe& probe);

} // namespace ClientBench
