#pragma once
// The client's memory as the benchmarks print it. Header only; a bench that includes it adds this folder and
// tests/common to its include path.
#include "WebEngineUse.h"

#include <QFile>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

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

// What the allocator's heaps hold in use and what they keep free, in MB (glibc; -1 elsewhere): memory freed
// inside a heap stays with the process until the allocator reuses or returns it.
inline void HeapMb(double* inUse, double* kept) {
#if defined(__GLIBC__)
    const struct mallinfo2 info = mallinfo2();
    *inUse = (info.uordblks + info.hblkhd) / 1048576.0;
    *kept = info.fordblks / 1048576.0;
#else
    *inUse = -1;
    *kept = -1;
#endif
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

// The highest resident memory of this process while it lives, sampled every `everyMs` on a thread of its own:
// unlike samples taken after a rest, it sees what a step holds for a moment (a popup's page while it shows).
class MemorySampler {
public:
    explicit MemorySampler(int everyMs = 25) : m_thread([this, everyMs] {
        while (!m_stop.load()) {
            const double mb = ResidentNowMb();
            if (mb > m_peakMb.load()) {
                m_peakMb.store(mb);
                m_peakPhase.store(m_phase.load());
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(everyMs));
        }
    }) {}
    MemorySampler(const MemorySampler&) = delete;
    MemorySampler& operator=(const MemorySampler&) = delete;
    ~MemorySampler() { Stop(); }
    void Stop() {
        m_stop.store(true);
        if (m_thread.joinable())
            m_thread.join();
    }
    double PeakMb() const { return m_peakMb.load(); }
    // What the process was doing, as the caller names it (a text that lives as long as the sampler), and what
    // it was doing at the peak.
    void SetPhase(const char* phase) { m_phase.store(phase); }
    const char* PeakPhase() const { return m_peakPhase.load(); }

private:
    // VmRSS without Qt: this runs beside the GUI thread many times a second.
    static double ResidentNowMb() {
        std::FILE* status = std::fopen("/proc/self/status", "r");
        if (!status)
            return -1;
        char line[256];
        double mb = -1;
        while (std::fgets(line, sizeof line, status))
            if (std::strncmp(line, "VmRSS:", 6) == 0) {
                mb = std::atof(line + 6) / 1024.0;
                break;
            }
        std::fclose(status);
        return mb;
    }

    std::atomic<bool> m_stop{false};
    std::atomic<double> m_peakMb{0};
    std::atomic<const char*> m_phase{""};
    std::atomic<const char*> m_peakPhase{""};
    std::thread m_thread;
};

// One line: the client's resident memory against the 200 MB goal, whether the web engine is in the process
// and the helper processes it started.
inline void PrintMemory(const char* when) {
    const double mb = ResidentMb();
    double helpersMb = 0;
    const int helpers = WebEngineUse::Helpers(&helpersMb);
    double heapInUse = 0;
    double heapKept = 0;
    HeapMb(&heapInUse, &heapKept);
    std::printf("%-22s client %6.1f MB (%.2fx the 200 MB goal; heaps: %.1f MB in use, %.1f MB free; its peak so "
                "far %.1f MB); web engine loaded: %-3s; its helper processes: %d, %.1f MB\n",
                when, mb, mb / 200.0, heapInUse, heapKept, PeakResidentMb(), WebEngineUse::Loaded() ? "yes" : "no",
                helpers, helpersMb);
}

} // namespace Bench
