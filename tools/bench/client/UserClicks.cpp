/*
 * Times a user's click and what it brings up, on one stall probe's clock so that the moments can
 * be subtracted. Waits run the event loop, so the client keeps working meanwhile. A FirstShow must
 * exist before its window appears, since WaitForNews only reads the moment it recorded.
 */
#include "UserClicks.h"

#include "AlbumGridBench.h"
#include "ClientSession.h"
#include "ClientWalk.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>

namespace ClientBench {

QWidget* Shown(QWidget* window, const char* name) {
    for (QWidget* w : window->findChildren<QWidget*>(QString::fromLatin1(name)))
        if (w->isVisible())
            return w;
    return nullptr;
}

qint64 UserClickAt(QWidget* target, qint64 atNs, const Bench::StallProbe& probe) {
    // For a press at 3 s this wait ends at 2.8 s, leaving ClickAsUser 200 ms to move and aim.
    RunUntil([&] { return probe.NowNs() >= atNs - kMoveAndAimNs; }, 60000);
    const qint64 pressNs = ClickAsUser(target);
    return pressNs < 0 ? -1 : probe.FromMonotonicNs(pressNs);
}

qint64 RunStretchNotingShown(const Bench::StallProbe& probe, qint64 fromNs, qint64 stretchNs,
                             const std::function<bool()>& shown) {
    qint64 shownNs = -1;
    RunUntil(
        [&] {
            if (shownNs < 0 && shown())
                shownNs = probe.NowNs();
            return probe.NowNs() - fromNs >= stretchNs;
        },
        60000);
    // A result already seen within the stretch keeps its moment and skips this second wait.
    if (shownNs < 0 && RunUntil(shown, 60000))
        shownNs = probe.NowNs();
    return shownNs;
}

FirstShow::FirstShow(const Bench::StallProbe& clock, QList<const char*> classes)
    : m_clock(clock), m_classes(std::move(classes)) {
    qApp->installEventFilter(this);
}

FirstShow::~FirstShow() {
    qApp->removeEventFilter(this);
}

bool FirstShow::eventFilter(QObject* watched, QEvent* event) {
    if (m_shownNs < 0 && event->type() == QEvent::Show)
        for (const char* name : m_classes)
            if (watched->inherits(name)) {
                m_shownNs = m_clock.NowNs();
                NoteEvents(QStringLiteral("%1 shown").arg(QLatin1String(name)));
                break;
            }
    // The event is only observed; returning true would keep it from its receiver.
    return false;
}

bool WaitForNews(const FirstShow& news, qint64 signedInNs, const Bench::StallProbe& probe) {
    // The loop's own limit is 150000 + 10000 = 160000 ms, so the deadline normally ends the wait;
    // hence the second look at ShownNs.
    if (RunUntil([&] { return news.ShownNs() >= 0 || probe.NowNs() - signedInNs > kNewsLimitNs; },
                 int(kNewsLimitNs / 1000000) + 10000) &&
        news.ShownNs() >= 0)
        return true;
    std::fprintf(stderr, "no news window within %lld s of the sign-in\n", kNewsLimitNs / 1000000000);
    return false;
}

} // namespace ClientBench
