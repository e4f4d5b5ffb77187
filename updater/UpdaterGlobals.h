#pragma once

#include <string>
#include <vector>

class QString;

// The updater's process name, "KIV_Updater_" followed by the version of the build. The client starts the
// updater under this file name; a second process of the updater's own file name makes the newer one give up.
extern const std::string g_UpdaterExeName;

// The file name this process was started from (g_UpdaterExeName when the client started it).
QString OwnProgramFileName();

// Appends the texts between delimiters to fields; empty ones count, so "a##b" gives three
// fields, "a#" two and "" one.
void SplitString(const std::string& text, const std::string& delimiter, std::vector<std::string>& fields);

// The client's file name (UpdaterSettings::ClientFileName) for the hand-over's name code: "v" and "s" stand
// for the client, which may also be named by its own file name (with or without ".exe"). Anything else is refused with an empty result: the
// command line must not choose which program the updater waits for and starts.
QString ClientFileNameFromCode(const QString& code);

// One progress line on standard output, flushed at once (the updater keeps no log file).
void Say(const QString& line);

// A question box without parent and with only an OK button; the answer is not used. The text also goes to
// standard output. With the prompt_close_ms setting the box closes itself after that time.
void ShowPrompt(const QString& title, const QString& text);
