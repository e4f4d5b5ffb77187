#pragma once

// The client's own work off the GUI thread runs below the GUI thread in the scheduler's eyes.
//
// On a machine whose cores are all busy, the scheduler shares a core evenly between the threads that want it:
// a worker reading a reply, or building a page's items, took half the core the GUI thread was waiting for, and
// a turn of 40 ms of its own work took 90 ms and more. A worker below it gives way to the GUI thread whenever
// both want the core, and loses nothing while the GUI thread rests.
namespace BackgroundThreads {

// How far below: a worker's nice value is the GUI thread's and this much more (at most 19).
constexpr int kNice = 10;

// Lowers the calling thread, once; threads it starts afterwards start lowered too. Nothing on the application's
// main thread, nor where the system refuses.
void RunBelowGuiThread();

// The nice value of the calling thread (for tests).
int NiceOfThisThread();

} // namespace BackgroundThreads
