/*
 * Copies a C string into a fixed buffer, cutting it to size - 1 characters, and returns the full
 * source length, so a result of size or more means truncation.
 */
#include "CopyStringBounded.h"

#include <cstring>

int CopyStringBounded(char* dst, const char* src, unsigned size) {
    if (!dst || size == 0)
        return src ? static_cast<int>(std::strlen(src)) : -10;
    dst[0] = '\0';
    if (!src)
        return -10;
    const std::size_t n = std::strlen(src);
    if (n + 1 < size) {
        std::memcpy(dst, src, n + 1);
    } else {
        std::memcpy(dst, src, size - 1);
        dst[size - 1] = '\0';
    }
    return static_cast<int>(n);
}
