#pragma once
// A user's session in one client against the sample data, for its memory: each edition in turn signed in,
// its model pages, every web popup of the edition opened and closed five times, the news window shown.

namespace ClientBench {

class Session;

// The walk's model pages in each edition: 30 in the session.
constexpr int kSessionPagesPerEdition = 15;

// Walks the session once in this process, visiting that many model pages in each edition, and prints its
// figures as "FIGURE <name> <value>" lines (see Bench::RunSamples), with a line per step. Returns the exit
// code.
int SessionWalk(Session& session, int pagesPerEdition);

} // namespace ClientBench
