#pragma once
// What the benchmarks share: the figures of a series (min / median / max), the verdict lines with the load of
// the cores they were measured on, samples taken in processes of their own, and a probe of the GUI thread's
// longest stall. Header only; each bench adds this folder to its include path.
#include "BenchLoad.h"
#include "StallStacks.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <map>
#include <vector>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace Bench {

// This program started again as the service side of a bench ("--serve <megabytes>"), so that the service's
// work does not share the measured process; it ends when this goes.
class ServingCopy {
public:
    ServingCopy() = default;
    ServingCopy(const ServingCopy&) = delete;
    ServingCopy& operator=(const ServingCopy&) = delete;
    ~ServingCopy() { Stop(); }

    // False, with a line on stderr, when the copy did not print within two minutes where it listens.
    bool Start(qint64 megabytes) {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--serve"), QString::number(megabytes)});
        if (!m_process.waitForReadyRead(120000)) {
            std::fprintf(stderr, "the service process did not start\n");
            return false;
        }
        m_firstLine = m_process.readLine().trimmed();
        CountAsOwn(m_process.processId());
        return true;
    }
    // What the copy printed first: its address, and what else its bench has it tell.
    QByteArray FirstLine() const { return m_firstLine; }
    void Stop() {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
        m_process.waitForFinished(10000);
    }

private:
    QProcess m_process;
    QByteArray m_firstLine;
};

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

// How a RESULT line's rounds meet its goal, an upper bound.
enum class Rule {
    // The median within the goal.
    Median,
    // The longest GUI stall of each round, of five rounds or more: the median within the goal and the worst
    // round within twice it.
    Stall,
    // Memory, of three samples or more: the worst sample within the goal (what a user's session can reach,
    // not what it mostly holds).
    Memory,
};

// The verdict line every bench ends with, one per goal: "RESULT <name> median <v> <unit> worst <v> <unit>
// goal <v> <met|NOT MET>", the worst round being the highest. Every bench prints its verdicts here, so that
// they keep one form and one rule; a group of them follows a LOAD line (BenchLoad.h). Returns whether the goal
// is met.
inline bool PrintResult(const char* name, const std::vector<double>& rounds, const char* unit, double goal,
                        Rule rule = Rule::Median) {
    constexpr size_t kMemorySamples = 3;
    constexpr size_t kStallRounds = 5;
    const Figures f = FiguresOf(rounds);
    bool met = !rounds.empty() && f.median <= goal;
    if (rule == Rule::Stall) {
        met = met && f.max <= 2 * goal;
        if (rounds.size() < kStallRounds) {
            std::printf("%s: %zu rounds, a stall verdict takes %zu or more\n", name, rounds.size(), kStallRounds);
            met = false;
        }
    }
    if (rule == Rule::Memory) {
        met = met && f.max <= goal;
        if (rounds.size() < kMemorySamples) {
            std::printf("%s: %zu samples, a memory verdict takes %zu or more\n", name, rounds.size(),
                        kMemorySamples);
            met = false;
        }
    }
    PrintLoadBeforeResult();
    std::printf("RESULT %s median %.2f %s worst %.2f %s goal %g %s\n", name, f.median, unit, f.max, unit, goal,
                met ? "met" : "NOT MET");
    std::fflush(stdout);
    return met;
}

// One figure that has no rounds: its own median and worst.
inline bool PrintResult(const char* name, double value, const char* unit, double goal, Rule rule = Rule::Median) {
    return PrintResult(name, std::vector<double>{value}, unit, goal, rule);
}

// Runs the program `samples` times, each time in a process of its own, and gathers what its lines
// "FIGURE <name> <value>" give, by name, one value per sample; its other lines are passed on, each run's under
// a heading. Figures of a run that failed are left out, and *failed counts such runs.
inline std::map<QByteArray, std::vector<double>> RunSamples(const QString& program, const QStringList& arguments,
                                                           int samples, int* failed = nullptr) {
    std::map<QByteArray, std::vector<double>> figures;
    if (failed)
        *failed = 0;
    for (int n = 1; n <= samples; ++n) {
        std::printf("-- sample %d of %d\n", n, samples);
        std::fflush(stdout);
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(program, arguments);
        const bool finished = child.waitForFinished(-1);
        std::map<QByteArray, double> run;
        for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
            if (line.startsWith("FIGURE ")) {
                const QList<QByteArray> words = line.split(' ');
                if (words.size() == 3)
                    run[words.at(1)] = words.at(2).toDouble();
            } else if (!line.isEmpty()) {
                std::printf("%s\n", line.constData());
            }
        }
        std::fflush(stdout);
        if (!finished || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
            std::printf("sample %d failed (exit code %d)\n", n, child.exitCode());
            if (failed)
                ++*failed;
            continue;
        }
        for (const auto& [name, value] : run)
            figures[name].push_back(value);
    }
    return figures;
}

// The processor time this thread has used, in nanoseconds.
inline qint64 ThreadCpuNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

// The page faults the calling thread has taken so far that needed no disk: the first write to a new page, or
// to one still shared with a child process since its fork, takes one, and on a virtual machine each costs the
// thread some 15 microseconds of its own time.
inline long ThreadPageFaults() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

// The time the calling thread has waited for a processor while ready to run, in nanoseconds (the kernel's
// run delay, the second field of /proc/thread-self/schedstat); 0 where the kernel keeps none. What a stretch of
// the GUI thread held beyond its own work and this wait, it slept: in a system call, for the X server, a lock or
// another process.
inline qint64 ThreadRunDelayNs() {
    // Opened once per thread: a stretch reads it twice, and proc files are read anew from offset 0.
    thread_local const int fd = ::open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    char text[128];
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    if (n <= 0)
        return 0;
    text[n] = 0;
    unsigned long long running = 0, waiting = 0;
    return std::sscanf(text, "%llu %llu", &running, &waiting) == 2 ? qint64(waiting) : 0;
}

// Where a stretch of the GUI thread went: its length, the thread's own work, its wait for a processor and its
// page faults within it.
struct Stretch {
    double ms = 0;
    double ownMs = 0;
    double coreWaitMs = 0;
    long faults = 0;
    // "120.5 ms (GUI thread's own work 23.1 ms, waited for a core 80.2 ms, 469 page faults)"
    QString Text() const {
        return QStringLiteral("%1 ms (GUI thread's own work %2 ms, waited for a core %3 ms, %4 page faults)")
            .arg(ms, 0, 'f', 1)
            .arg(ownMs, 0, 'f', 1)
            .arg(coreWaitMs, 0, 'f', 1)
            .arg(faults);
    }
};

// Measures how late a 2 ms GUI-thread timer comes: the longest lateness is the longest time the event loop
// did not turn. Start, run the work through the event loop, then read LongestMs(). LongestBusyMs() is the
// most processor time the GUI thread itself used within one such gap: on a busy machine a gap can also be
// time the thread waited for a processor. Each gap is kept with the moment it began on the probe's clock
// (NowNs()), so that a stretch of the run can be read on its own: LongestMsBetween().
class StallProbe {
public:
    StallProbe() {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(kTickMs);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            StallStacks::Beat();
            const qint64 cpu = ThreadCpuNs();
            const qint64 delay = ThreadRunDelayNs();
            const long faults = ThreadPageFaults();
            const qint64 now = m_clock.nsecsElapsed();
            const qint64 late = now - m_lastTickNs - kTickMs * 1000000LL;
            m_longestNs = std::max(m_longestNs, late);
            m_longestBusyNs = std::max(m_longestBusyNs, cpu - m_cpuAtTick);
            // Gaps below a millisecond are the loop turning; leaving them out keeps the record small.
            if (late > 1000000)
                m_gaps.push_back({m_lastTickNs + kTickMs * 1000000LL, late, cpu - m_cpuAtTick,
                                  delay - m_delayAtTick, faults - m_faultsAtTick});
            m_lastTickNs = m_clock.nsecsElapsed();
            m_cpuAtTick = ThreadCpuNs();
            m_delayAtTick = ThreadRunDelayNs();
            m_faultsAtTick = ThreadPageFaults();
        });
        m_clock.start();
        m_startMonotonicNs = MonotonicNs();
    }
    void Start() {
        m_longestNs = 0;
        m_longestBusyNs = 0;
        m_gaps.clear();
        m_lastTickNs = m_clock.nsecsElapsed();
        m_cpuAtTick = ThreadCpuNs();
        m_delayAtTick = ThreadRunDelayNs();
        m_faultsAtTick = ThreadPageFaults();
        m_timer.start();
        StallStacks::Start();
    }
    // A probe left running (a bench's early return) stops here, or the stack sampler would go on
    // interrupting the GUI thread for the rest of the process.
    ~StallProbe() {
        if (m_timer.isActive())
            Stop();
    }
    void Stop() {
        m_timer.stop();
        StallStacks::Stop();
    }
    double LongestMs() const { return m_longestNs / 1e6; }
    double LongestBusyMs() const { return m_longestBusyNs / 1e6; }
    // Now on the clock the gaps are kept by.
    qint64 NowNs() const { return m_clock.nsecsElapsed(); }
    // A moment of the monotonic clock (the X server's stamps) on the clock the gaps are kept by.
    qint64 FromMonotonicNs(qint64 monotonicNs) const { return monotonicNs - m_startMonotonicNs; }
    static qint64 MonotonicNs() {
        timespec t{};
        clock_gettime(CLOCK_MONOTONIC, &t);
        return qint64(t.tv_sec) * 1000000000LL + t.tv_nsec;
    }
    // The longest gap that began at fromNs or later and before toNs.
    double LongestMsBetween(qint64 fromNs, qint64 toNs) const { return LongestBetween(fromNs, toNs).ms; }
    // The same gap, with where it went.
    Stretch LongestBetween(qint64 fromNs, qint64 toNs) const {
        return Longest([fromNs, toNs](const Gap& gap) { return gap.startNs >= fromNs && gap.startNs < toNs; });
    }
    // The longest gap that was still open at fromNs or began after it, and began before toNs: from an
    // event on, the gap the event itself falls in counts whole, however long before it the last tick came.
    double LongestMsFrom(qint64 fromNs, qint64 toNs) const { return LongestFrom(fromNs, toNs).ms; }
    // The same gap, with where it went.
    Stretch LongestFrom(qint64 fromNs, qint64 toNs) const {
        return Longest(
            [fromNs, toNs](const Gap& gap) { return gap.startNs + gap.lengthNs > fromNs && gap.startNs < toNs; });
    }

private:
    static constexpr int kTickMs = 2;
    struct Gap {
        qint64 startNs;
        qint64 lengthNs;
        qint64 cpuNs;      // the GUI thread's own work from the tick before to this one
        qint64 coreWaitNs; // its wait for a processor meanwhile
        long faults;
    };
    template <typename Within> Stretch Longest(Within within) const {
        const Gap* longest = nullptr;
        for (const Gap& gap : m_gaps)
            if (within(gap) && (!longest || gap.lengthNs > longest->lengthNs))
                longest = &gap;
        if (!longest)
            return Stretch();
        return {longest->lengthNs / 1e6, longest->cpuNs / 1e6, longest->coreWaitNs / 1e6, longest->faults};
    }
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_startMonotonicNs = 0;
    qint64 m_lastTickNs = 0;
    qint64 m_longestNs = 0;
    qint64 m_cpuAtTick = 0;
    qint64 m_delayAtTick = 0;
    long m_faultsAtTick = 0;
    qint64 m_longestBusyNs = 0;
    std::vector<Gap> m_gaps;
};

} // namespace Bench
