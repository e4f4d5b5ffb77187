#pragma once

#include <QByteArray>
#include <QString>

// What the crash handler writes where. Every text is fixed when the handler is installed: after a crash
// nothing may allocate, convert or lock.
struct CrashDumpSettings {
    QString dumpFolder;      // the dump goes to "<dumpFolder>/MiniDump.dmp"; created (one level) when missing
    QString fatalLogPath;    // the exception line is appended here ...
    QString errorLogPath;    // ... and here
    QByteArray recordPrefix; // bytes of the log record before the exception text
    QByteArray codeLabel;    // bytes before each of the four values of the exception text
    QByteArray flagsLabel;
    QByteArray addressLabel;
    QByteArray kindLabel;
    QByteArray headerLines; // bytes written at the top of the dump (client information)
};

// Stands in for the crash-dump library: a handler for SIGSEGV, SIGBUS, SIGILL, SIGFPE and SIGABRT that runs
// on an alternate stack and does only async-signal-safe work. On a crash it writes "MiniDump.dmp" (replacing
// the last one): signal, fault address, process, crashing thread and the other threads, a stack of raw frame
// addresses (Boost.Stacktrace's safe_dump_to) and the memory map that places them. When the dump is written
// it appends the exception line "<codeLabel>%08X  <flagsLabel>%08X  <addressLabel>%08X  <kindLabel>%08X  "
// (signal number, signal code, fault address, number of values the signal carries) as a log record to both
// logs, in the entry format of the client's logs; when it is not, it prints "dump failed" on standard output.
// Then the process dies of the signal, as it would without the handler.
//
// The alternate stack serves the thread that installs the handler (the GUI thread); other threads crash on
// their own stacks.
class CrashDumpHandler {
public:
    // Installs the handler, replacing settings of an earlier install. False when a signal action or the
    // alternate stack could not be set (what was set is undone).
    static bool Install(const CrashDumpSettings& settings);
    // Puts back the signal actions and the stack that were there before; nothing when not installed.
    static void Remove();
    static bool IsInstalled();

    static QString DumpFileName() { return QStringLiteral("MiniDump.dmp"); }
};
