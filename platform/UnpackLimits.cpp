/*
 * Judges a planned unpacking by three process-wide limits, kept in atomics so that they can be
 * replaced while other threads ask.
 */
#include "UnpackLimits.h"

#include <atomic>

namespace {

std::atomic<qint64> g_maxUnpackedBytes{UnpackLimits::kMaxUnpackedBytes};
std::atomic<qint64> g_maxRatio{UnpackLimits::kMaxRatio};
std::atomic<qint64> g_ratioFreeBytes{UnpackLimits::kRatioFreeBytes};

} // namespace

namespace UnpackLimits {

bool Allowed(qint64 archiveBytes, qint64 unpackedBytes) {
    if (archiveBytes < 0 || unpackedBytes < 0 || unpackedBytes > g_maxUnpackedBytes.load())
        return false;
    if (unpackedBytes <= g_ratioFreeBytes.load())
        return true;
    // Compared as a division so that no product can overflow.
    return unpackedBytes / g_maxRatio.load() <= archiveBytes;
}

void SetLimits(qint64 maxUnpackedBytes, qint64 maxRatio, qint64 ratioFreeBytes) {
    g_maxUnpackedBytes = maxUnpackedBytes;
    // Kept at 1 or more because Allowed divides by it.
    g_maxRatio = qMax<qint64>(1, maxRatio);
    g_ratioFreeBytes = ratioFreeBytes;
}

void Restore() {
    SetLimits(kMaxUnpackedBytes, kMaxRatio, kRatioFreeBytes);
}

} // namespace UnpackLimits
