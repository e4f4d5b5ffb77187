#pragma once
// Where the GUI thread is while its event loop does not turn, to tell a stall's own work from a sleep and the
// sleep's cause (a lock, the display server, a pipe). Off unless KIV_BENCH_STALL_STACKS names a file. A
// sampler thread watches the stall probe's ticks (StallProbe beats on each); once a tick is 8 ms late it takes
// a sample every 3 ms until the next tick: the GUI thread's scheduler state and system call as /proc shows
// them, then its stack, taken by a signal the thread answers where it stands. At the probe's stop, each gap of
// KIV_BENCH_STALL_STACKS_OVER ms or more (30 by default) is written with its samples, one frame a line as
// "module+offset symbol" (addr2line -f -C -e module offset names a static function).
// A sample of a thread that waits for a core shows the stack it runs on when it gets one.
#include <QByteArray>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <mutex>
#include <pthread.h>
#include <signal.h>
#include <string>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace Bench {

class StallStacks {
public:
    // From the GUI thread, at each tick of the probe: the event loop turned.
    static void Beat() {
        if (State& s = Get(); s.on)
            s.beatNs.store(NowNs(), std::memory_order_relaxed);
    }
    // From the GUI thread as the probe starts: starts the sampler at the first call.
    static void Start() {
        State& s = Get();
        if (!s.on)
            return;
        std::call_once(s.started, [&s] {
            s.gui = pthread_self();
            s.guiTid = pid_t(syscall(SYS_gettid));
            struct sigaction action {};
            action.sa_sigaction = &OnSignal;
            action.sa_flags = SA_SIGINFO | SA_RESTART;
            sigemptyset(&action.sa_mask);
            sigaction(Signal(), &action, nullptr);
            void* warm[4];
            backtrace(warm, 4); // loads the unwinder before a signal needs it
            std::thread(&Sample).detach();
        });
        s.beatNs.store(NowNs());
    }
    // From the GUI thread as the probe stops: writes the long gaps and forgets them.
    static void Stop() {
        State& s = Get();
        if (!s.on)
            return;
        s.beatNs.store(0);
        std::lock_guard<std::mutex> lock(s.mutex);
        Write(s);
        s.samples.clear();
    }

private:
    // Some 40 MB at most: a stall of a minute at a sample every 3 ms.
    static constexpr size_t kMaxSamples = 20000;
    struct Taken {
        qint64 gapStartNs = 0; // the last tick before it
        qint64 atNs = 0;
        char state = '?';
        long syscallNr = -2; // -1: running in user space; -2: unknown
        std::string wchan;
        std::vector<void*> frames;
    };
    struct State {
        bool on = !qgetenv("KIV_BENCH_STALL_STACKS").isEmpty();
        std::once_flag started;
        pthread_t gui{};
        pid_t guiTid = 0;
        std::atomic<qint64> beatNs{0};
        std::mutex mutex;
        std::vector<Taken> samples;
        // The signal handler's buffer, handed over by `filled`.
        void* frames[256];
        std::atomic<int> count{0};
        std::atomic<bool> filled{false};
    };
    // Never destroyed: the sampler thread runs on while the program's statics go at its end.
    static State& Get() {
        static State* s = new State;
        return *s;
    }
    static int Signal() { return SIGRTMIN + 5; }
    static qint64 NowNs() {
        timespec t{};
        clock_gettime(CLOCK_MONOTONIC, &t);
        return qint64(t.tv_sec) * 1000000000LL + t.tv_nsec;
    }
    static void OnSignal(int, siginfo_t*, void*) {
        State& s = Get();
        s.count.store(backtrace(s.frames, 256));
        s.filled.store(true, std::memory_order_release);
    }
    static QByteArray ReadSmall(const QByteArray& path) {
        char text[512];
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return {};
        const ssize_t n = ::read(fd, text, sizeof text - 1);
        ::close(fd);
        return n > 0 ? QByteArray(text, int(n)) : QByteArray();
    }
    static void Sample() {
        State& s = Get();
        const QByteArray task = "/proc/self/task/" + QByteArray::number(s.guiTid) + "/";
        qint64 lastSampleNs = 0;
        for (;;) {
            timespec pause{0, 1000000};
            nanosleep(&pause, nullptr);
            const qint64 beat = s.beatNs.load(std::memory_order_relaxed);
            const qint64 now = NowNs();
            if (beat == 0 || now - beat < 10000000 || now - lastSampleNs < 3000000)
                continue;
            // Once the record is full, the GUI thread is left alone until the probe's stop writes it.
            {
                std::lock_guard<std::mutex> lock(s.mutex);
                if (s.samples.size() >= kMaxSamples)
                    continue;
            }
            lastSampleNs = now;
            Taken t;
            t.gapStartNs = beat;
            t.atNs = now;
            const QByteArray stat = ReadSmall(task + "stat");
            const int close = stat.lastIndexOf(')');
            if (close >= 0 && close + 2 < stat.size())
                t.state = stat.at(close + 2);
            const QByteArray call = ReadSmall(task + "syscall");
            if (!call.isEmpty())
                t.syscallNr = call.startsWith("running") ? -1 : call.split(' ').value(0).trimmed().toLong();
            t.wchan = ReadSmall(task + "wchan").toStdString();
            s.filled.store(false);
            pthread_kill(s.gui, Signal());
            // A thread waiting for a core answers when it gets one; give up on one that never does.
            for (int i = 0; i < 2000 && !s.filled.load(std::memory_order_acquire); ++i) {
                timespec wait{0, 50000};
                nanosleep(&wait, nullptr);
            }
            if (s.filled.load(std::memory_order_acquire))
                t.frames.assign(s.frames, s.frames + s.count.load());
            std::lock_guard<std::mutex> lock(s.mutex);
            if (s.samples.size() < kMaxSamples)
                s.samples.push_back(std::move(t));
        }
    }
    static std::string FrameText(void* address) {
        Dl_info info{};
        char line[1024];
        if (!dladdr(address, &info) || !info.dli_fname) {
            std::snprintf(line, sizeof line, "%p", address);
            return line;
        }
        std::string name = info.dli_sname ? info.dli_sname : "";
        if (info.dli_sname) {
            int status = 0;
            char* plain = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
            if (status == 0 && plain) {
                name = plain;
                std::free(plain);
            }
        }
        // One before the return address: the call's own line.
        const auto offset = reinterpret_cast<char*>(address) - reinterpret_cast<char*>(info.dli_fbase) - 1;
        std::snprintf(line, sizeof line, "%s+0x%lx %s", info.dli_fname, long(offset), name.c_str());
        return line;
    }
    static void Write(State& s) {
        const qint64 overNs = qint64(qEnvironmentVariableIntValue("KIV_BENCH_STALL_STACKS_OVER") > 0
                                         ? qEnvironmentVariableIntValue("KIV_BENCH_STALL_STACKS_OVER")
                                         : 30) *
                              1000000LL;
        FILE* out = std::fopen(qgetenv("KIV_BENCH_STALL_STACKS").constData(), "a");
        if (!out)
            return;
        // A gap's length: up to its last sample, which is all the file can tell.
        for (size_t i = 0; i < s.samples.size();) {
            size_t end = i;
            while (end < s.samples.size() && s.samples[end].gapStartNs == s.samples[i].gapStartNs)
                ++end;
            const qint64 lengthNs = s.samples[end - 1].atNs - s.samples[i].gapStartNs;
            if (lengthNs >= overNs) {
                std::fprintf(out, "GAP of at least %.1f ms, %zu samples\n", lengthNs / 1e6, end - i);
                for (size_t k = i; k < end; ++k) {
                    const Taken& t = s.samples[k];
                    std::fprintf(out, "  SAMPLE at +%.1f ms state %c syscall %ld wchan %s\n",
                                 (t.atNs - t.gapStartNs) / 1e6, t.state, t.syscallNr, t.wchan.c_str());
                    // The first frames are the handler's and the signal's own.
                    for (size_t f = 2; f < t.frames.size(); ++f)
                        std::fprintf(out, "    %s\n", FrameText(t.frames[f]).c_str());
                }
            }
            i = end;
        }
        std::fclose(out);
    }
};

} // namespace Bench
