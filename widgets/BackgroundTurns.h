#pragma once

// The GUI thread's work in the background - a list's rows built in slices, the pages made after a sign-in,
// the deletion of an old edition - goes in chunks, one at a time, with the event loop's own work between two
// of them. Chunks due on the same pass of the loop ran back to back with what each had posted (its polish,
// its layout, the window's repaint), one stretch of 40-70 ms where each alone held the thread for 10-25 ms:
// the input and the painting that came meanwhile waited for all of it. GUI thread only.
namespace BackgroundTurns {

// How long the next chunk waits for its turn: 0 when it may run now, else the milliseconds until it may.
// A chunk never runs on the pass of the event loop the last one ran on, nor sooner than the gap after it, nor
// on the pass of the user's input (a mouse button, a key, the wheel) or the one after it.
int WaitMs();
// A chunk has just ended.
void Ended();
// The least time between the end of one chunk and the start of the next.
int GapMs();

} // namespace BackgroundTurns
