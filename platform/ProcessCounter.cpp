/*
 * Counts or ends processes by executable name through ProcessTable, whoever owns them; the count
 * is taken once, at construction.
 */
#include "ProcessCounter.h"
#include "ProcessTable.h"

#include <QString>

#include <algorithm>

namespace {
constexpr size_t kNameBuffer = 1025;
}

ProcessCounter::ProcessCounter(const std::string& executableName) {
    // Cuts the name at the first NUL or at 1024 bytes; without a NUL, find gives npos and the
    // limit wins.
    const std::string name = executableName.substr(0, std::min(executableName.find('\0'), kNameBuffer - 1));
    if (name.empty())
        return;
    m_count = ProcessTable::Count(QString::fromLocal8Bit(name.data(), int(name.size())));
}

bool KillOtherProcesses(const QString& executableName) {
    const qint64 self = ProcessTable::CurrentPid();
    bool ended = false;
    for (qint64 pid : ProcessTable::Find(executableName, Qt::CaseInsensitive)) {
        if (pid == self)
            continue;
        if (ProcessTable::Terminate(pid))
            ended = true;
    }
    return ended;
}
