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

// The sign-in (bench_signin.cpp): SignInBench runs, for each source named ("interior", "generic",
// "cowork"), `processes` client processes of `program` ("signin-process SOURCE LATER") of a returning user,
// each SignInProcess: a first sign-in, `later` more and one to the other edition and back; and `processes` of
// a new user ("signin-process SOURCE LATER new"), each a first sign-in. Prints the RESULT lines of each
// source's sign-in stalls, of the Interior covers beyond their floor and its start page's stall, and of the
// sign-ins to another source.
#include <QStringList>

namespace ClientBench {
int SignInProcess(Session& session, const QString& source, int later, bool newUser);
int SignInBench(const QString& program, int processes, int later, const QStringList& sources);
// The longest single event the application delivered since the last reset, with its receiver.
void ResetLongestEvent();
QString LongestEvent();
// A line in the events list (KIV_BENCH_EVENTS_OVER), to place its events against a step of the bench.
void MarkEvents(const QString& what);
// Writes a line into that list at this moment, from any depth of events, without starting a stretch.
void NoteEvents(const QString& what);
} // namespace ClientBench
