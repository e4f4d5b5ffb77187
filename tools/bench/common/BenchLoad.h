#pragma once
// How busy the cores a bench runs on were while it ran, so that a slow round on a machine busy with other work
// is told from a slow client. Read from /proc: the cores this process may run on (its affinity, as taskset -c
// sets it), their busy and idle time (/proc/stat), the processor time of the bench's own processes and the
// load average (/proc/loadavg). The bench's own processes are this one, its children it has waited for (the
// client processes of its samples, its service copy once stopped) and the processes whose ids the variable
// KIV_BENCH_PIDS lists (its display server; a script's shell, whose waited children count with it). The rest
// is the other work on the same cores.
//
// PrintLoad() prints one line for the stretch since the last one (the program's start for the first); each
// RESULT line group gets one (PrintResult in BenchSupport.h prints it before the group's first line), and a
// bench without RESULT lines prints it after its figures.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>

namespace Bench {

struct LoadSample {
    double seconds = 0;                 // the monotonic clock
    std::map<int, long long> busyTicks; // per core of the affinity
    std::map<int, long long> allTicks;  // per core of the affinity, busy and idle
    long long ownTicks = 0;             // the bench's own processes (see above)
    bool known = false;                 // /proc/stat could be read

    static QByteArray ReadAll(const char* path) {
        QFile file(QString::fromLatin1(path));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // utime, stime and the waited children's cutime and cstime of one process, in clock ticks; 0 when gone.
    static long long ProcessTicks(const QByteArray& pid) {
        const QByteArray stat = ReadAll(("/proc/" + pid + "/stat").constData());
        // The name in parentheses may hold spaces: the fields are counted from after its closing one.
        const int close = stat.lastIndexOf(')');
        if (close < 0)
            return 0;
        const QList<QByteArray> fields = stat.mid(close + 2).simplified().split(' ');
        // Fields 14 to 17 of the line are 12 to 15 after the name and the state.
        if (fields.size() < 16)
            return 0;
        long long ticks = 0;
        for (int i = 11; i <= 14; ++i)
            ticks += fields.at(i).toLongLong();
        return ticks;
    }

    static LoadSample Now() {
        LoadSample s;
        timespec t{};
        clock_gettime(CLOCK_MONOTONIC, &t);
        s.seconds = t.tv_sec + t.tv_nsec / 1e9;
        cpu_set_t set;
        CPU_ZERO(&set);
        const bool pinned = sched_getaffinity(0, sizeof(set), &set) == 0;
        for (const QByteArray& line : ReadAll("/proc/stat").split('\n')) {
            if (!line.startsWith("cpu") || line.size() < 4 || line.at(3) == ' ')
                continue;
            const QList<QByteArray> f = line.simplified().split(' ');
            bool ok = false;
            const int core = f.at(0).mid(3).toInt(&ok);
            if (!ok || f.size() < 9 || (pinned && !CPU_ISSET(core, &set)))
                continue;
            // user nice system idle iowait irq softirq steal (guest time is counted in user already)
            long long v[8];
            for (int i = 0; i < 8; ++i)
                v[i] = f.at(i + 1).toLongLong();
            const long long idle = v[3] + v[4];
            const long long busy = v[0] + v[1] + v[2] + v[5] + v[6] + v[7];
            s.busyTicks[core] = busy;
            s.allTicks[core] = busy + idle;
            s.known = true;
        }
        s.ownTicks = ProcessTicks("self");
        const QStringList peers =
            QString::fromLocal8Bit(qgetenv("KIV_BENCH_PIDS")).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString& pid : peers)
            if (pid.toLongLong() > 0)
                s.ownTicks += ProcessTicks(pid.toLatin1());
        return s;
    }
};

// A process the bench started besides its waited children (a service it stops only at its end): its work
// counts as the bench's own from now on, as it would once waited for. Its work before this counts too, since a
// process's time starts at 0.
inline void CountAsOwn(qint64 pid) {
    if (pid > 0)
        qputenv("KIV_BENCH_PIDS", qgetenv("KIV_BENCH_PIDS") + ' ' + QByteArray::number(pid));
}

// The start of the stretch the next LOAD line tells of: the program's start, then the last LOAD line.
inline LoadSample g_loadFrom = LoadSample::Now();

// "LOAD cores 2,3 over 95.2 s: 1.71 of 2 busy (this bench 0.93, the rest 0.78: busy); load average 5.12"
inline QByteArray LoadLine(const LoadSample& from, const LoadSample& to) {
    if (!from.known || !to.known)
        return "LOAD not known (no /proc/stat)";
    QStringList cores;
    long long busy = 0;
    long long all = 0;
    for (const auto& [core, ticks] : to.allTicks) {
        cores << QString::number(core);
        const auto before = from.allTicks.find(core);
        all += before == from.allTicks.end() ? 0 : ticks - before->second;
    }
    for (const auto& [core, ticks] : to.busyTicks) {
        const auto before = from.busyTicks.find(core);
        busy += before == from.busyTicks.end() ? 0 : ticks - before->second;
    }
    const double n = double(to.allTicks.size());
    // Of the span, in cores: the share of each core's time that was busy, summed over the cores.
    const double busyCores = all > 0 ? n * double(busy) / double(all) : 0;
    const double hz = double(sysconf(_SC_CLK_TCK));
    const double span = to.seconds - from.seconds;
    // The bench's own processes may also have run on other cores; what they used counts against these
    // cores at most.
    double ownCores = span > 0 ? double(to.ownTicks - from.ownTicks) / hz / span : 0;
    ownCores = std::min(std::max(ownCores, 0.0), busyCores);
    const double rest = busyCores - ownCores;
    // Other work on a tenth of the cores' time or more makes the run one on a busy machine.
    const bool busyMachine = rest >= 0.1 * n;
    const QList<QByteArray> loadavg = LoadSample::ReadAll("/proc/loadavg").split(' ');
    return QStringLiteral("LOAD cores %1 over %2 s: %3 of %4 busy (this bench %5, the rest %6: %7); load "
                          "average %8")
        .arg(cores.join(QLatin1Char(',')))
        .arg(span, 0, 'f', 1)
        .arg(busyCores, 0, 'f', 2)
        .arg(int(n))
        .arg(ownCores, 0, 'f', 2)
        .arg(rest, 0, 'f', 2)
        .arg(busyMachine ? QStringLiteral("busy") : QStringLiteral("quiet"))
        .arg(QString::fromLatin1(loadavg.value(0, "?")))
        .toUtf8();
}

// Prints the LOAD line of the stretch since the last one, and starts the next stretch.
inline void PrintLoad() {
    const LoadSample now = LoadSample::Now();
    std::printf("%s\n", LoadLine(g_loadFrom, now).constData());
    std::fflush(stdout);
    g_loadFrom = now;
}

// Called before each RESULT line: the first line of a group (the first of the program, or one more than a
// second after the last) gets a LOAD line before it.
inline void PrintLoadBeforeResult() {
    static double lastResult = -1;
    const double now = LoadSample::Now().seconds;
    if (lastResult < 0 || now - lastResult > 1.0)
        PrintLoad();
    lastResult = LoadSample::Now().seconds;
}

} // namespace Bench
