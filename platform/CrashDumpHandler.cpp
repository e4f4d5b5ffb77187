/*
 * Crash reporting in two phases: installing turns the paths, labels and UTC offset into plain
 * bytes in one heap State, sets the alternate stack and hooks the signals; after a crash the
 * handler only reads that State. onSignal writes the dump section by section through the fixed
 * Text buffer and raw system calls, adds the exception line to both logs if the dump succeeded,
 * then resends the signal under its default action. g_state publishes the State, and g_busy lets a
 * single thread do the work. Removal puts the signal actions back before it frees the State.
 */
#include "CrashDumpHandler.h"

#include <QDateTime>
#include <QFile>

#include <boost/stacktrace/safe_dump_to.hpp>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr int kSignalCount = int(sizeof(kSignals) / sizeof(kSignals[0]));
constexpr std::size_t kMaxFrames = 128;
constexpr std::size_t kMaxMapBytes = 1 << 20;

// Everything the handler reads, prepared at install time.
struct State {
    std::string dumpFolder;
    std::string dumpPath;
    std::string fatalLogPath;
    std::string errorLogPath;
    std::string recordPrefix;
    std::string labels[4];
    std::string headerLines;
    long utcOffsetSeconds = 0; // local time = UTC + offset, as at install
    // Same index as kSignals: previous[i] is the action that kSignals[i] had before the install.
    struct sigaction previous[kSignalCount];
    stack_t previousStack{};
    void* altStack = nullptr;
    std::size_t altStackSize = 0;
};

std::atomic<State*> g_state{nullptr};
// Set by the first thread that crashes and cleared only by the next install.
std::atomic<bool> g_busy{false};

// A fixed buffer that text is added to without allocating; what does not fit is cut.
class Text {
public:
    void add(const char* p, std::size_t n) {
        const std::size_t room = sizeof(m_data) - m_len;
        if (n > room)
            n = room;
        std::memcpy(m_data + m_len, p, n);
        m_len += n;
    }
    void add(const char* s) { add(s, std::strlen(s)); }
    void add(const std::string& s) { add(s.data(), s.size()); }
    // Digits come out lowest first and are then added in reverse: hex(0x1A, 4) collects "A1", pads
    // to "A100" and adds "001A". The do loop gives zero one digit.
    void hex(std::uint64_t v, int minDigits) {
        char digits[16];
        int n = 0;
        do {
            digits[n++] = "0123456789ABCDEF"[v & 0xF];
            v >>= 4;
        } while (v && n < 16);
        while (n < minDigits && n < 16)
            digits[n++] = '0';
        while (n)
            add(&digits[--n], 1);
    }
    void dec(std::uint64_t v, int minDigits = 1) {
        // The largest 64-bit value, 18446744073709551615, has exactly 20 digits.
        char digits[20];
        int n = 0;
        do {
            digits[n++] = char('0' + v % 10);
            v /= 10;
        } while (v && n < 20);
        while (n < minDigits && n < 20)
            digits[n++] = '0';
        while (n)
            add(&digits[--n], 1);
    }
    void clear() { m_len = 0; }
    const char* data() const { return m_data; }
    std::size_t size() const { return m_len; }

private:
    char m_data[4096];
    std::size_t m_len = 0;
};

// A write may take only part of the bytes, so this goes on from where it stopped. A result of 0
// counts as failure, which keeps the loop from spinning.
bool writeAll(int fd, const char* p, std::size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return false;
        p += w;
        n -= std::size_t(w);
    }
    return true;
}

bool writeText(int fd, const Text& t) {
    return writeAll(fd, t.data(), t.size());
}

const char* signalName(int sig) {
    switch (sig) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGBUS:
        return "SIGBUS";
    case SIGILL:
        return "SIGILL";
    case SIGFPE:
        return "SIGFPE";
    case SIGABRT:
        return "SIGABRT";
    default:
        return "?";
    }
}

// "MM-dd hh:mm:ss:zzz" in local time, the stamp of the client's log entries.
void addTimeStamp(Text& t, long utcOffset) {
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const long long local = (long long)now.tv_sec + utcOffset;
    long long days = local / 86400;
    long long secs = local % 86400;
    // Division rounds toward zero, so a time before 1970 needs a borrow: local = -1 gives days 0
    // and secs -1, corrected to day -1 and 86399.
    if (secs < 0) {
        secs += 86400;
        --days;
    }
    // Civil date from days since 1970-01-01 (H. Hinnant's algorithm).
    days += 719468;
    // An era is 400 years, or 146097 days, counted from 1 March so that a leap day ends its year.
    // For 2000-03-01 the shifted day count is 730485: era 5, doe 0, doy 0, hence mp 0, day 1,
    // month 3.
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long doe = days - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const long long day = doy - (153 * mp + 2) / 5 + 1;
    // mp counts months from March: 0 to 9 are March to December, 10 and 11 are January and
    // February.
    const long long month = mp < 10 ? mp + 3 : mp - 9;
    t.dec(std::uint64_t(month), 2);
    t.add("-");
    t.dec(std::uint64_t(day), 2);
    t.add(" ");
    t.dec(std::uint64_t(secs / 3600), 2);
    t.add(":");
    t.dec(std::uint64_t(secs / 60 % 60), 2);
    t.add(":");
    t.dec(std::uint64_t(secs % 60), 2);
    t.add(":");
    t.dec(std::uint64_t(now.tv_nsec / 1000000), 3);
}

std::uint64_t faultAddress(int sig, const siginfo_t* info) {
    // An abort has no fault address; on Linux si_addr shares its storage with the sender's ids, so
    // reading it would report those instead.
    if (!info || sig == SIGABRT)
        return 0;
    return std::uint64_t(reinterpret_cast<std::uintptr_t>(info->si_addr));
}

// The ids of the process's threads, from /proc/self/task.
bool writeThreads(int fd) {
    Text t;
    t.add("threads:");
    const int dir = ::open("/proc/self/task", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        char buf[4096];
        for (;;) {
            const long n = ::syscall(SYS_getdents64, dir, buf, sizeof(buf));
            if (n <= 0)
                break;
            for (long off = 0; off < n;) {
                // struct linux_dirent64: d_ino (8), d_off (8), d_reclen (2), d_type (1), d_name
                unsigned short reclen = 0;
                // Copied out byte by byte, so the record's place in buf needs no particular
                // alignment.
                std::memcpy(&reclen, buf + off + 16, sizeof(reclen));
                const char* name = buf + off + 19;
                // Leaves out "." and ".."; the other names are the thread ids.
                if (name[0] != '.') {
                    t.add(" ");
                    t.add(name);
                }
                // A record length of zero would keep off in place and loop forever.
                if (reclen == 0)
                    break;
                off += reclen;
            }
        }
        ::close(dir);
    }
    t.add("\n");
    return writeText(fd, t);
}

bool writeStack(int fd) {
    // Static, so the array takes no room on the stack the handler runs on; g_busy keeps a second
    // thread from filling it at the same time.
    static void* frames[kMaxFrames];
    // The size is in bytes, and the count returned can include a closing null frame, which is why
    // the loop also stops at a null entry.
    const std::size_t stored = boost::stacktrace::safe_dump_to(0, frames, sizeof(frames));
    Text t;
    t.add("stack:\n");
    for (std::size_t i = 0; i < stored && frames[i]; ++i) {
        t.add("#");
        t.dec(i, 2);
        t.add(" 0x");
        t.hex(std::uint64_t(reinterpret_cast<std::uintptr_t>(frames[i])), 16);
        t.add("\n");
    }
    return writeText(fd, t);
}

// The memory map turns the raw frame addresses into places in the program and its libraries.
bool writeMaps(int fd) {
    Text t;
    t.add("maps:\n");
    if (!writeText(fd, t))
        return false;
    const int maps = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    // A map that cannot be opened does not fail the dump; only a failed write to the dump does.
    if (maps < 0)
        return true;
    char buf[4096];
    std::size_t total = 0;
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(maps, buf, sizeof(buf));
        if (n < 0 && errno == EINTR)
            continue;
        // The limit is tested before a chunk is counted, so the output can pass kMaxMapBytes by
        // less than one buffer.
        if (n <= 0 || total >= kMaxMapBytes)
            break;
        total += std::size_t(n);
        if (!writeAll(fd, buf, std::size_t(n))) {
            ok = false;
            break;
        }
    }
    ::close(maps);
    return ok;
}

bool writeDump(const State& s, int sig, const siginfo_t* info) {
    const int fd = ::open(s.dumpPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // The header lines and the fields below share this one buffer, so headerLines must be short
    // enough to leave them room, and must end in a line break for "time:" to start its own line.
    Text t;
    t.add("KIV crash dump\n");
    t.add(s.headerLines);
    t.add("time: ");
    addTimeStamp(t, s.utcOffsetSeconds);
    t.add("\nsignal: ");
    t.dec(std::uint64_t(sig));
    t.add(" (");
    t.add(signalName(sig));
    t.add(")\ncode: ");
    // Through 32 bits, a negative code keeps its bit pattern: -6, sent by tgkill, shows as
    // 4294967290 here and as FFFFFFFA in the logs.
    t.dec(std::uint64_t(std::uint32_t(info ? info->si_code : 0)));
    t.add("\naddress: 0x");
    t.hex(faultAddress(sig, info), 16);
    t.add("\nprocess: ");
    t.dec(std::uint64_t(::getpid()));
    t.add("\nthread: ");
    t.dec(std::uint64_t(::syscall(SYS_gettid)));
    t.add("\n");
    // Stops at the first section that fails; what was written before it stays in the file.
    bool ok = writeText(fd, t) && writeThreads(fd) && writeStack(fd) && writeMaps(fd);
    // Some file systems report a failed write only on close.
    if (::close(fd) != 0)
        ok = false;
    return ok;
}

bool appendEntry(const std::string& path, const Text& entry) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool ok = writeText(fd, entry);
    ::close(fd);
    return ok;
}

// The exception line, as a fatal record in both error logs.
void FormatExceptionInfo(const State& s, int sig, const siginfo_t* info) {
    // In the order of State::labels. A SIGSEGV with code 1 at address 0 gives 0000000B, 00000001,
    // 00000000 and 00000001.
    const std::uint64_t values[4] = {std::uint64_t(sig),
                                     std::uint64_t(std::uint32_t(info ? info->si_code : 0)),
                                     faultAddress(sig, info), std::uint64_t(sig == SIGABRT ? 0 : 1)};
    Text entry;
    addTimeStamp(entry, s.utcOffsetSeconds);
    entry.add("\r\n");
    entry.add(s.recordPrefix);
    for (int i = 0; i < 4; ++i) {
        entry.add(s.labels[i]);
        entry.hex(values[i], 8);
        entry.add("  ");
    }
    entry.add("\r\n");
    appendEntry(s.fatalLogPath, entry);
    appendEntry(s.errorLogPath, entry);
}

// After the dump: the exception line when it was written, else "dump failed" on standard output.
bool OnMiniDumpWritten(const State& s, int sig, const siginfo_t* info, bool succeeded) {
    if (succeeded)
        FormatExceptionInfo(s, sig, info);
    else
        writeAll(STDOUT_FILENO, "dump failed\n", 12);
    ::fsync(STDOUT_FILENO);
    return succeeded;
}

void onSignal(int sig, siginfo_t* info, void*) {
    const int savedErrno = errno;
    if (g_busy.exchange(true)) {
        // Another thread is writing the dump; the process ends with it.
        for (;;)
            ::pause();
    }
    // The mkdir result is not needed: an existing folder is fine, and a missing one shows when the
    // dump file cannot be opened. Without a State the dump is skipped, but the process still dies
    // of the signal.
    if (const State* s = g_state.load()) {
        ::mkdir(s->dumpFolder.c_str(), 0700);
        OnMiniDumpWritten(*s, sig, info, writeDump(*s, sig, info));
    }
    // Die of the signal: the default action runs once the handler returns and the signal is delivered again.
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    ::sigaction(sig, &dfl, nullptr);
    ::syscall(SYS_tgkill, ::getpid(), ::syscall(SYS_gettid), sig);
    errno = savedErrno;
}

std::string pathBytes(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

} // namespace

bool CrashDumpHandler::Install(const CrashDumpSettings& settings) {
    // Must come first: otherwise the actions saved below would be onSignal itself, and a later
    // Remove would put that back.
    Remove();
    auto* s = new State;
    s->dumpFolder = pathBytes(settings.dumpFolder);
    s->dumpPath = pathBytes(settings.dumpFolder + QLatin1Char('/') + DumpFileName());
    s->fatalLogPath = pathBytes(settings.fatalLogPath);
    s->errorLogPath = pathBytes(settings.errorLogPath);
    s->recordPrefix = settings.recordPrefix.toStdString();
    s->labels[0] = settings.codeLabel.toStdString();
    s->labels[1] = settings.flagsLabel.toStdString();
    s->labels[2] = settings.addressLabel.toStdString();
    s->labels[3] = settings.kindLabel.toStdString();
    s->headerLines = settings.headerLines.toStdString();
    s->utcOffsetSeconds = QDateTime::currentDateTime().offsetFromUtc();

    // With a SIGSTKSZ of 8192, four times that is 32768, so the 256 KiB minimum applies. The
    // handler's nested calls keep several 4096-byte buffers on this stack.
    s->altStackSize = std::max<std::size_t>(std::size_t(SIGSTKSZ) * 4, 256 * 1024);
    s->altStack = ::operator new(s->altStackSize);
    stack_t ss{};
    ss.ss_sp = s->altStack;
    ss.ss_size = s->altStackSize;
    if (::sigaltstack(&ss, &s->previousStack) != 0) {
        ::operator delete(s->altStack);
        delete s;
        return false;
    }
    g_busy.store(false);
    // Published before the first signal is hooked, so a crash during the loop below already finds
    // its paths. The loop still fills previous, which the handler does not read.
    g_state = s;

    struct sigaction action {};
    action.sa_sigaction = onSignal;
    // SA_ONSTACK lets the handler run when the crash is a stack overflow, which leaves no room on
    // the normal stack.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    // Blocks no extra signals, but the one being handled stays blocked until onSignal returns; the
    // resent signal waits for that.
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < kSignalCount; ++i) {
        // On failure only the entries already hooked are undone: if SIGILL (i = 2) fails, SIGSEGV
        // and SIGBUS are put back.
        if (::sigaction(kSignals[i], &action, &s->previous[i]) != 0) {
            for (int j = 0; j < i; ++j)
                ::sigaction(kSignals[j], &s->previous[j], nullptr);
            ::sigaltstack(&s->previousStack, nullptr);
            g_state = nullptr;
            ::operator delete(s->altStack);
            delete s;
            return false;
        }
    }
    return true;
}

void CrashDumpHandler::Remove() {
    State* s = g_state.load();
    if (!s)
        return;
    // Before the State goes, so that a later crash does not enter onSignal through these actions.
    for (int i = 0; i < kSignalCount; ++i)
        ::sigaction(kSignals[i], &s->previous[i], nullptr);
    g_state = nullptr;
    // Only give the stack back when it is still the one in place (it is per thread).
    stack_t current{};
    // On another thread the test fails and the memory is left allocated, since the installing
    // thread may still have it as its signal stack.
    if (::sigaltstack(nullptr, &current) == 0 && current.ss_sp == s->altStack) {
        stack_t restore = s->previousStack;
        // SS_ONSTACK reports that a stack is in use; it is not a setting to ask for.
        if (restore.ss_flags & SS_ONSTACK)
            restore.ss_flags &= ~SS_ONSTACK;
        // Freed only once the system has let go of it.
        if (::sigaltstack(&restore, nullptr) == 0)
            ::operator delete(s->altStack);
    }
    delete s;
}

bool CrashDumpHandler::IsInstalled() {
    return g_state.load() != nullptr;
}
