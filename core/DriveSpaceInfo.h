#pragma once

#include <QMap>
#include <QString>

// The space of one fixed volume. Megabytes are bytes divided by 1024 twice, rounded down; the free space is
// the volume's, not what a quota leaves the user.
struct DriveSpaceInfo {
    int number = 0; // 1 for the first root of ListFixedDrives, counting up
    QString root;   // mount path followed by "/"
    quint64 freeMb = 0;
    quint64 totalMb = 0;
};

// Adds one entry per fixed volume whose space can be read, keyed by its root text. A volume whose space
// cannot be read gets no entry; the numbers of the others stay as they are.
void ListDriveSpace(QMap<QString, DriveSpaceInfo>& map);
