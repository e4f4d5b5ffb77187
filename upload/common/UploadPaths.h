#pragma once

#include <QString>

// Where the upload windows and the settings window ask whether one path lies inside a folder.
namespace UploadPaths {

// The path with links resolved as far as it exists; the part that does not exist yet is appended cleaned.
QString Resolved(const QString& path);

// True when path, links resolved, is the folder or lies below it.
bool IsSameOrInside(const QString& path, const QString& folder);

} // namespace UploadPaths
