#include "BackgroundTurns.h"

#include <QAbstractEventDispatcher>
#include <QElapsedTimer>
#include <QPointer>

namespace {

// Long enough for what a chunk posted (its polish and layout requests, the repaint) and a due timer or
// input to come before the next chunk; short enough that a hundred chunks add a fraction of a second.
constexpr int kGapMs = 3;

struct Gate {
    QElapsedTimer sinceLastChunk;
    // The passes of the event loop so far, and the one the last chunk ran on: the timers due together run on
    // one pass, and a gap of time alone let two of them follow each other when other work filled it.
    quint64 passes = 0;
    quint64 passOfLastChunk = 0;
    QPointer<QAbstractEventDispatcher> watched;
};

Gate& TheGate() {
    static Gate gate;
    return gate;
}

// The dispatcher tells each pass of the loop with `awake` (at its end when the loop waits for events, at its
// start otherwise).
void Watch() {
    Gate& gate = TheGate();
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher || gate.watched == dispatcher)
        return;
    gate.watched = dispatcher;
    QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, dispatcher, [] { ++TheGate().passes; });
}

} // namespace

int BackgroundTurns::WaitMs() {
    Watch();
    Gate& gate = TheGate();
    if (!gate.sinceLastChunk.isValid())
        return 0;
    const qint64 since = gate.sinceLastChunk.elapsed();
    const int left = since >= kGapMs ? 0 : int(kGapMs - since);
    // A timer of a millisecond or more fires on a later pass.
    if (gate.watched && gate.passes == gate.passOfLastChunk)
        return left > 0 ? left : 1;
    return left;
}

void BackgroundTurns::Ended() {
    Watch();
    Gate& gate = TheGate();
    gate.sinceLastChunk.start();
    gate.passOfLastChunk = gate.passes;
}

int BackgroundTurns::GapMs() {
    return kGapMs;
}
