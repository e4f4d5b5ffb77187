#pragma once

#include <QtGlobal>

// How much an archive from outside may unpack to. A model archive (scenes, meshes, pictures that are
// compressed already) stays far below both limits; an archive bomb (gigabytes of zeros in a few hundred
// kilobytes) passes them long before it could fill the disk. The zip and 7z unpackers ask before they
// write, from the sizes the archive declares, and stop a file that grows past its declared size.
namespace UnpackLimits {

// Total of all files unpacked from one archive.
constexpr qint64 kMaxUnpackedBytes = 32LL * 1024 * 1024 * 1024;
// Unpacked bytes per archive byte; real model archives pack at most about 10 to 1.
constexpr qint64 kMaxRatio = 200;
// Below this total the ratio is not looked at: a small archive of repetitive files is harmless.
constexpr qint64 kRatioFreeBytes = 256LL * 1024 * 1024;

// Whether an archive of archiveBytes may unpack to unpackedBytes; false for negative sizes.
bool Allowed(qint64 archiveBytes, qint64 unpackedBytes);

// The limits Allowed uses, which tests lower so that a bomb of a few megabytes shows; Restore returns to
// the constants above.
void SetLimits(qint64 maxUnpackedBytes, qint64 maxRatio, qint64 ratioFreeBytes);
void Restore();

} // namespace UnpackLimits
