#include "ForkedPages.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#if defined(__linux__)
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

#if defined(__linux__)

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

// Pages looked up in /proc/self/pagemap at a time.
constexpr unsigned long kLookUp = 512;
// Pages handed to the system at a time: the call holds the memory map for reading, which an allocation that
// maps memory on another thread waits for, so each call is short.
constexpr unsigned long kRun = 64;
constexpr uint64_t kPresent = uint64_t(1) << 63;
// Mapped by the client alone: a page a living child still shares would be copied, not made its own.
constexpr uint64_t kExclusive = uint64_t(1) << 56;
constexpr uint64_t kOwnPage = kPresent | kExclusive;

struct Range {
    unsigned long start;
    unsigned long end;
};

// The client's private writable memory of its own: the heaps and anonymous mappings. A file's private
// mapping keeps its unwritten pages in the file's cache, which a write would copy.
std::vector<Range> PrivateRanges() {
    std::vector<Range> ranges;
    FILE* maps = std::fopen("/proc/self/maps", "re");
    if (!maps)
        return ranges;
    char line[4096];
    while (std::fgets(line, sizeof line, maps)) {
        const size_t length = std::strlen(line);
        const bool whole = length > 0 && line[length - 1] == '\n';
        unsigned long start = 0;
        unsigned long end = 0;
        char perms[8] = {};
        unsigned long offset = 0;
        char device[32] = {};
        unsigned long inode = 0;
        const int fields = std::sscanf(line, "%lx-%lx %7s %lx %31s %lu", &start, &end, perms, &offset, device, &inode);
        // A line longer than the buffer goes on in the next read: its rest is no mapping.
        if (!whole) {
            int c;
            while ((c = std::fgetc(maps)) != EOF && c != '\n') {
            }
        }
        if (fields != 6 || end <= start || perms[0] != 'r' || perms[1] != 'w' || perms[3] != 'p' || inode != 0)
            continue;
        ranges.push_back({start, end});
    }
    std::fclose(maps);
    return ranges;
}

#endif

} // namespace

namespace ForkedPages {

Result Unshare() {
    Result result;
#if defined(__linux__)
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pageSize <= 0)
        return result;
    const int pagemap = open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
    if (pagemap < 0)
        return result;
    const unsigned long page = static_cast<unsigned long>(pageSize);
    std::vector<uint64_t> entries(kLookUp);
    for (const Range& range : PrivateRanges()) {
        for (unsigned long at = range.start; at < range.end; at += kLookUp * page) {
            const unsigned long count = std::min(kLookUp, (range.end - at) / page);
            const ssize_t bytes = count * sizeof(uint64_t);
            if (pread(pagemap, entries.data(), bytes, off_t(at / page * sizeof(uint64_t))) != bytes)
                break; // gone meanwhile
            // Only the pages present and the client's alone: one never touched would be made.
            const auto own = [&entries](unsigned long k) { return (entries[k] & kOwnPage) == kOwnPage; };
            for (unsigned long i = 0; i < count;) {
                if (!own(i)) {
                    ++i;
                    continue;
                }
                unsigned long j = i + 1;
                while (j < count && j - i < kRun && own(j))
                    ++j;
                if (madvise(reinterpret_cast<void*>(at + i * page), (j - i) * page, MADV_POPULATE_WRITE) == 0) {
                    result.pages += long(j - i);
                } else {
                    ++result.failed;
                    // A system without the means refuses every call alike.
                    if (errno == EINVAL && result.pages == 0) {
                        close(pagemap);
                        return result;
                    }
                }
                i = j;
            }
        }
    }
    close(pagemap);
#endif
    return result;
}

} // namespace ForkedPages
