#pragma once
// A user's session in one client against the sample data, for its memory: each edition in turn signed in,
// 30 model pages, every web popup of the edition opened and closed five times, the news window shown.

namespace ClientBench {

class Session;

// Walks the session once in this process and prints its figures as "FIGURE <name> <value>" lines (see
// Bench::RunRounds), with a line per step. Returns the exit code.
int SessionWalk(Session& session);

} // namespace ClientBench
