#pragma once

#include <QString>

// Local file names of team-project files: what the service's titles and addresses may become on disk,
// and where a model's thumbnail lies.
namespace ProjectFileNames {

// The title as one file-name segment (FileNameOfServiceText); a title that is then empty, "." or ".." gives
// the decimal id instead. Ordinary titles come back unchanged.
QString SafeSegment(const QString& title, int id);

// The suffix of a file address (the text after its last "."), when it is 1 to 8 ASCII letters or digits;
// the empty text otherwise.
QString SafeSuffix(const QString& address);

// The thumbnail beside a SketchUp model: the final ".skp" of the path (compared as cs says) replaced by
// ".jpeg"; a ".skp" elsewhere in the path stays. A path without that ending comes back unchanged.
QString ThumbnailPathOf(const QString& modelPath, Qt::CaseSensitivity cs);

} // namespace ProjectFileNames
