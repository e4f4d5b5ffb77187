#include "BackgroundTurns.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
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
    // The pass on which the user's last input came (a press, a release, a key, the wheel), if any yet.
    bool inputSeen = false;
    quint64 passOfInput = 0;
    QPointer<QAbstractEventDispatcher> watched;
    QPointer<QObject> inputWatcher;
};

Gate& TheGate() {
    static Gate gate;
    return gate;
}

bool IsUserInput(const QEvent* event) {
    if (!event->spontaneous())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchEnd:
        return true;
    default:
        return false;
    }
}

// Notes the pass of the user's input, of whatever receiver, and lets the event through.
class InputWatcher : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (IsUserInput(event)) {
            Gate& gate = TheGate();
            gate.inputSeen = true;
            gate.passOfInput = gate.passes;
        }
        return QObject::eventFilter(watched, event);
    }
};

// The dispatcher tells each pass of the loop with `awake` (at its end when the loop waits for events, at its
// start otherwise).
void Watch() {
    Gate& gate = TheGate();
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher || gate.watched == dispatcher)
        return;
    gate.watched = dispatcher;
    QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, dispatcher, [] { ++TheGate().passes; });
    if (!gate.inputWatcher && QCoreApplication::instance()) {
        gate.inputWatcher = new InputWatcher(dispatcher);
        QCoreApplication::instance()->installEventFilter(gate.inputWatcher);
    }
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
    // The user's input comes first: what it asked for (a page shown, its polish, its paint) runs on the pass
    // of the input and on the one after, and a chunk due then waits for the pass after those. Run among them,
    // a chunk put its 8-12 ms into the stretch between the click and its page on the screen.
    if (gate.watched && gate.inputSeen && gate.passes <= gate.passOfInput + 1)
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
