#pragma once

// The GUI thread's work in the background - a list's rows built in slices, the pages made after a sign-in -
// goes in chunks, one at a time, with the event loop's own work between two of them. Two chunks due on the
// same pass of the loop ran back to back with what each had posted (its polish, its layout, the window's
// repaint), one stretch of 40-70 ms where each alone held the thread for 10-25 ms: the input and the painting
// that came meanwhile waited for all of it. GUI thread only.
namespace BackgroundTurns {

// How long the next chunk waits for its turn: 0 when it may run now, else the milliseconds until it may.
int WaitMs();
// A chunk has just ended: the next one waits at least the gap from now.
void Ended();
// The least time between the end of one chunk and the start of the next.
int GapMs();

} // namespace BackgroundTurns
