#pragma once
// The Interior edition's album grids under the user's hands: the start page (300) that every Interior sign-in
// builds, and the user's own albums (713) with a page of 100 albums, against the sample service in a process
// of its own.

#include <QString>

namespace ClientBench {

class Session;

// Signs the session's client out, points it at a sample service started from `program`, and measures the
// two grids over `rounds` rounds; prints one RESULT line per grid. Returns the exit code.
int InteriorAlbumGridBench(Session& session, const QString& program, int rounds);

} // namespace ClientBench
