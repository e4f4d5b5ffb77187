#pragma once
// What the benchmarks share: the figures of a series (min / median / max) and a probe of the GUI thread's
// longest stall. Header only; each bench adds this folder to its include path.
#include <QElapsedTimer>
#include <QString>
#include <QTimer>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <vector>

namespace Bench {

// The figures of one series of rounds.
struct Figures {
    double min = 0;
    double median = 0;
    double max = 0;
};

inline Figures FiguresOf(std::vector<double> values) {
    Figures f;
    if (values.empty())
        return f;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    f.min = values.front();
    f.max = values.back();
    f.median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return f;
}

// "label  min 1.0  median 2.0  max 3.0 unit"
inline void PrintFigures(const char* label, const std::vector<double>& values, const char* unit) {
    const Figures f = FiguresOf(values);
    std::printf("%-44s min %8.1f  median %8.1f  max %8.1f %s\n", label, f.min, f.median, f.max, unit);
}

// Side A against side B by their medians, printed as a ratio with the goal it is held to.
inline double PrintRatio(const char* label, const std::vector<double>& a, const std::vector<double>& b,
                         double goal) {
    const double ratio = FiguresOf(a).median / std::max(FiguresOf(b).median, 1e-9);
    std::printf("%s: %.2fx (goal <= %.2fx)%s\n", label, ratio, goal, ratio <= goal ? "" : "  NOT MET");
    return ratio;
}

// The verdict line every bench ends with, one per goal:
// "RESULT <name> median <value> <unit> goal <value> <met|NOT MET>". A goal is an upper bound.
inline bool PrintResult(const char* name, double median, const char* unit, double goal) {
    const bool met = median <= goal;
    std::printf("RESULT %s median %.2f %s goal %g %s\n", name, median, unit, goal, met ? "met" : "NOT MET");
    std::fflush(stdout);
    return met;
}

inline bool PrintResult(const char* name, const std::vector<double>& values, const char* unit, double goal) {
    return PrintResult(name, FiguresOf(values).median, unit, goal);
}

// The processor time this thread has used, in nanoseconds.
inline qint64 ThreadCpuNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

// Measures how late a 2 ms GUI-thread timer comes: the longest lateness is the longest time the event loop
// did not turn. Start, run the work through the event loop, then read LongestMs(). LongestBusyMs() is the
// most processor time the GUI thread itself used within one such gap: on a busy machine a gap can also be
// time the thread waited for a processor.
class StallProbe {
public:
    StallProbe() {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(kTickMs);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 cpu = ThreadCpuNs();
            m_longestNs = std::max(m_longestNs, m_sinceTick.nsecsElapsed() - kTickMs * 1000000LL);
            m_longestBusyNs = std::max(m_longestBusyNs, cpu - m_cpuAtTick);
            m_sinceTick.restart();
            m_cpuAtTick = ThreadCpuNs();
        });
    }
    void Start() {
        m_longestNs = 0;
        m_longestBusyNs = 0;
        m_sinceTick.start();
        m_cpuAtTick = ThreadCpuNs();
        m_timer.start();
    }
    void Stop() { m_timer.stop(); }
    double LongestMs() const { return m_longestNs / 1e6; }
    double LongestBusyMs() const { return m_longestBusyNs / 1e6; }

private:
    static constexpr int kTickMs = 2;
    QTimer m_timer;
    QElapsedTimer m_sinceTick;
    qint64 m_longestNs = 0;
    qint64 m_cpuAtTick = 0;
    qint64 m_longestBusyNs = 0;
};

} // namespace Bench
