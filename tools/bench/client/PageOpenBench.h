#pragma once
// The first look at pages, in the client set up as `main` sets it up against the sample data
// (bench_pageopen.cpp):
//   page-open  right after an Interior sign-in, the user's click in the left column on a page the sign-in has
//              not made yet (one of six, in turn; a page of one's own is a row of the 我的素材 menu, which a
//              click on its tab opens first, and the user's albums are that tab's click): from the click
//              until the page's first paint is on the screen, with the longest GUI stall meanwhile;
//   visits     a Generic sign-in, and 1 s later the first visit of 8 categories (the first model pages),
//              each from the click until its tiles show their thumbnails: the longest GUI stall of each.

#include <QString>

namespace ClientBench {

class Session;

// Runs `processes` client processes of `program` ("page-open-process"), each signing in six times, and prints
// the RESULT lines page-first-open-response and page-first-open-stall. Returns the exit code.
int PageOpenBench(const QString& program, int processes);
int PageOpenProcess(Session& session);

// Signs in to the Generic edition `rounds` times and visits 8 categories each time; prints the RESULT line
// generic-first-visits-stall. Returns the exit code.
int FirstVisitsBench(Session& session, int rounds);

} // namespace ClientBench
