#include "FreedMemory.h"

// A C library header first: it is what defines __GLIBC__, and without it the check below was false and the
// heaps were never set up (21 heaps in a session instead of 2, the mapping threshold left to rise).
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// The threads share this many heaps instead of one each.
constexpr int kHeaps = 2;
// Blocks of this size and more are mapped on their own and go back to the system when freed.
constexpr int kOwnMappingBytes = 256 * 1024;

} // namespace

namespace FreedMemory {

void SetUpHeaps() {
#if defined(__GLIBC__)
    // The picture workers, the network and the web engine's threads each kept a heap of their own whose
    // freed pages stayed with the client, some 10 MB of a session with the web popups, at its peak as after
    // each step. Decoded pictures and a page's buffers go back when freed: the allocator's own threshold
    // rises with the first large blocks freed, and the blocks after them stayed inside the heaps.
    mallopt(M_ARENA_MAX, kHeaps);
    mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
#endif
}

} // namespace FreedMemory
