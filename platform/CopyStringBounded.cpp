/*
 * Copies text into a fixed buffer and reports the full source length.
 */
#include "CopyStringBounded.h"

#include <cstring>

int CopyStringBounded(char* dst, const char* src, unsigned size) {
    if (dst && size > 0)
        dst[0] = '\0';
    if (!src)
        return -10;
    const size_t n = std::strlen(src);
    if (!dst || size == 0)
        return static_cast<int>(n);
    // With size 4, "abc" takes the cut branch, yet all three bytes and the zero still fit.
    if (n + 1 < size) {
        std::memcpy(dst, src, n + 1);
    } else {
        std::memcpy(dst, src, size - 1);
        dst[size - 1] = '\0';
    }
    return static_cast<int>(n);
}
