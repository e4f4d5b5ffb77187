#pragma once
// The transfer-history window over a long history, in the signed-in Generic client as `main` sets it up: records
// stored through the local store and read back by the transfer-history driver, the window opened by a click on
// the status bar's transfer-history button, the lists switched by clicks on the left entries, and the finished
// downloads scrolled to their end and back.

namespace ClientBench {

class Session;

// One opening over `records` stored records in this client; prints its figures as "FIGURE" lines.
int HistorySample(Session& session, int records);
// Openings over an empty history and over 3,000 and 10,000 records, each in a client of its own, the sizes
// alternating, `rounds` of each; prints the figures and the verdicts.
int HistoryVerdicts(int rounds);

} // namespace ClientBench
