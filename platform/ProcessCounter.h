#pragma once

#include <string>

class QString;

// Counts the running processes whose executable name equals the given one, letter case included.
// Windows names keep working: "KIV.exe" counts the processes named KIV.
class ProcessCounter {
public:
    explicit ProcessCounter(const std::string& executableName);
    int Count() const { return m_count; }

private:
    int m_count = 0;
};

// Ends every running process of that name (letter case ignored) except the caller itself.
// True when at least one process was ended.
bool KillOtherProcesses(const QString& executableName);
