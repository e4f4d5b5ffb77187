#pragma once

#include <QString>
#include <QtGlobal>

// One file of a project download set: where it goes under the target folder, the size expected (0 when not
// known, always for a picture), and whether it is the picture of a file.
struct ProjectFileEntry {
    QString relativePath;
    qint64 size = 0;
    bool picture = false;
};
