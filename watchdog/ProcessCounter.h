#pragma once

#include <string>

// Counts the running processes whose executable file name equals the given one exactly ("KIV.exe" is the
// process named "KIV"). The count is taken once, when the counter is built; an unreadable process list
// counts 0.
class ProcessCounter {
public:
    explicit ProcessCounter(const std::string& name);
    int Count() const { return m_count; }

private:
    int m_count = 0;
};
