#pragma once
// The client's memory as the benchmarks print it. Header only; a bench that includes it adds this folder and
// tests/common to its include path.
#include "WebEngineUse.h"

#include <QFile>

#include <cstdio>

namespace Bench {

// A line of this process's status in MB ("VmRSS", "VmHWM").
inline double StatusMb(const QByteArray& field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

// Resident memory of this process in MB.
inline double ResidentMb() {
    return StatusMb("VmRSS");
}

// The part of it that maps files (the libraries' code, fonts), which the system may drop and read again.
inline double ResidentFileMb() {
    return StatusMb("RssFile");
}

// The most resident memory this process has had at any moment, in MB.
inline double PeakResidentMb() {
    return StatusMb("VmHWM");
}

// One line: the client's resident memory against the 200 MB goal, whether the web engine is in the process
// and the helper processes it started.
inline void PrintMemory(const char* when) {
    const double mb = ResidentMb();
    double helpersMb = 0;
    const int helpers = WebEngineUse::Helpers(&helpersMb);
    std::printf("%-22s client %6.1f MB (%.2fx the 200 MB goal); web engine loaded: %-3s; its helper "
                "processes: %d, %.1f MB\n",
                when, mb, mb / 200.0, WebEngineUse::Loaded() ? "yes" : "no", helpers, helpersMb);
}

} // namespace Bench
