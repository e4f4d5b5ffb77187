#pragma once
// The first web page of a session, in the client set up as `main` sets it up against the sample data, each
// round a client process of its own (bench_firstweb.cpp):
//   first-web-popup  the login window as it stands while the user picks the source and types (the longest GUI
//                    stall from its show until the click on 登录); then an Interior sign-in of a returning user
//                    (no news due) and, 3 s after it, the user's click through the window system on the left
//                    column's 上传模型, the first web popup of the process: the longest GUI stall from the press
//                    until 2.5 s after it, and the time until the popup shows its page; then a sign-out, the
//                    enterprise member's sign-in and the same click, the first web popup of that session;
//   news-first-web   a day's first sign-in, in turn to the Interior edition, the Generic one and Interior
//                    co-work, and nothing else: the news window the client shows by itself some 40 s after it
//                    is the session's first web page; the longest GUI stall from 2 s before its show (its
//                    making) until 5 s after it.

#include <QString>

namespace ClientBench {

class Session;

// Runs `processes` client processes of `program` ("first-web-popup-process") and prints the RESULT lines
// login-window-stall, first-web-popup-stall and first-web-popup-next-session-stall. Returns the exit code.
int FirstWebPopupBench(const QString& program, int processes);
int FirstWebPopupProcess(Session& session);

// Runs `processes` client processes of `program` ("news-first-web-process <source>"), the sources in turn, and
// prints the RESULT line news-window-first-web-stall. Returns the exit code.
int NewsFirstWebBench(const QString& program, int processes);
int NewsFirstWebProcess(Session& session, int source);

} // namespace ClientBench
