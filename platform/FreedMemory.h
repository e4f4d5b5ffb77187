#pragma once

// How the memory the client frees goes back to the system. The allocator hands a block back when it is freed
// (a large block at once, the top of a heap once it is free), never in a pass over the heaps: glibc's
// malloc_trim walks every free block of a heap with the heap locked, and after a sign-in's teardown, on the
// GUI thread, that pass held the window 190-640 ms; on a worker it held every allocation of the GUI thread
// as long. What a heap keeps free in its middle serves the client's next allocations.
namespace FreedMemory {

// Sets the allocator's heaps up for the client; the first thing the program does, before any thread.
void SetUpHeaps();

} // namespace FreedMemory
