#include "BackgroundTurns.h"

#include <QElapsedTimer>

namespace {

// Long enough for what a chunk posted (its polish and layout requests, the repaint) and a due timer or
// input to come before the next chunk; short enough that forty chunks add a fraction of a second.
constexpr int kGapMs = 3;

QElapsedTimer g_sinceLastChunk;

} // namespace

int BackgroundTurns::WaitMs() {
    if (!g_sinceLastChunk.isValid())
        return 0;
    const qint64 since = g_sinceLastChunk.elapsed();
    return since >= kGapMs ? 0 : int(kGapMs - since);
}

void BackgroundTurns::Ended() {
    g_sinceLastChunk.start();
}

int BackgroundTurns::GapMs() {
    return kGapMs;
}
