#pragma once

#include <QString>
#include <QtGlobal>

// One file of a project download set: where it goes under the target folder and the size expected
// (0 for a picture).
struct ProjectFileEntry {
    QString relativePath;
    qint64 size = 0;
};
