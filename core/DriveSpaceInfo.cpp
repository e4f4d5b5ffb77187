/*
 * Turns the list of fixed volumes into map entries keyed by root, replacing an entry already
 * there.
 */
#include "DriveSpaceInfo.h"
#include "ListFixedDrives.h"

namespace {
quint64 Megabytes(qint64 bytes) {
    return quint64(bytes) / 1024 / 1024;
}
} // namespace

void ListDriveSpace(QMap<QString, DriveSpaceInfo>& map) {
    const ListFixedDrives drives;
    const QList<Volumes::Volume>& volumes = drives.Entries();
    for (int p = 0; p < volumes.size(); ++p) {
        const Volumes::Volume& v = volumes.at(p);
        // Must precede Megabytes, whose unsigned cast would turn -1 into a huge size.
        if (v.bytesFree < 0 || v.bytesTotal < 0)
            continue;
        DriveSpaceInfo info;
        // Skipped volumes still count: with the second of three unreadable, the numbers are 1 and
        // 3.
        info.number = p + 1;
        info.root = Volumes::RootText(v.mountPath);
        info.freeMb = Megabytes(v.bytesFree);
        info.totalMb = Megabytes(v.bytesTotal);
        map.insert(info.root, info);
    }
}
