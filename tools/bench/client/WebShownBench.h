#pragma once
// Clicks that meet the web engine in the Interior edition's main window, in the client set up as `main` sets
// it up against the sample data, each a mouse press and release sent to the widget a user clicks
// (bench_webshown.cpp):
//   mine-tab   in a fresh process, after a day's first Interior sign-in, the user's clicks through the window
//              system (ClickAsUser): 3 s after the sign-in the first click on the left column's 我的素材 tab,
//              whose mine menu holds the web panel 交易管理: from the press until the menu's first paint has
//              reached the screen, and the longest GUI stall from the press until the next click, beside the
//              same stall of the smallest program that starts the engine (kiv-bench-engine-start, run in
//              turns with the client), which shows what the engine's start costs wherever it falls; 2.5 s later the first click back on the 云素材库 tab, which shows the
//              start page again, 2.5 s later 我的素材 again and 2.5 s later its row 我上传的所有模型 (from the
//              press until its page is on the screen): the longest GUI stall of each until the next; then the
//              news window the client shows by itself some 40 s after the sign-in: the longest GUI stall from
//              2 s before its show (its making) until 5 s after;
//   web-shown  with that web panel shown in the window, the user's clicks through the window system, each
//              2.5 s after the last, on the mine menu's rows, on both tabs of the column and on the points icon
//              that opens the 积分中心 popup (web views in the window's front layer) and its close button: the
//              longest GUI stall from each click until the next, in every round, the first one (which makes the
//              pages the clicks open) included; then one round the bench's old way, printed beside.

#include <QString>

namespace ClientBench {

class Session;

// Runs `processes` client processes of `program` ("mine-tab-user-process"), one first click each, in turns with
// as many of the minimal program (whose engine start is printed beside, for scale), and prints the RESULT lines
// mine-tab-first-click-response, mine-tab-first-click-stall, cloud-tab-return-stall, mine-tab-return-stall,
// mine-row-first-click-response and news-window-stall; the first round also runs a process of the old way
// ("mine-tab-process") and prints its figures beside. Returns the exit code.
int MineTabBench(const QString& program, int processes);
// The user's way: a day's first sign-in, clicks through the window system at a user's moments, the news
// window as it comes.
int MineTabUserProcess(Session& session);
// The old way: clicks sent from the event loop at settled moments.
int MineTabProcess(Session& session);

// Signs in to the Interior edition, shows the web panel, and clicks through `rounds` rounds, and one more the
// old way; prints the RESULT line web-shown-click-stall. Returns the exit code.
int WebShownBench(Session& session, int rounds);

} // namespace ClientBench
