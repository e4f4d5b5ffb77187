#pragma once

#include <QWidget>

#include <string>

// Number of running processes whose executable file name is the given one (case-sensitive, no folder
// part; a Windows "NAME.exe" matches the process NAME). The caller's own process is counted.
int GetProcessCount(const std::string& executableName);

// Takes the count once, when built; never shown.
class ZB_ProcessCout : public QWidget {
    Q_OBJECT
public:
    explicit ZB_ProcessCout(const std::string& executableName);
    int Count() const { return m_count; }

private:
    int m_count = 0;
};
