#include "ProcessTable.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

// A start-up asks for processes by name a few times, and a busy machine runs hundreds: the files of /proc
// are read with plain system calls into a buffer on the stack.
QByteArray readProcFile(const char* path, int limit = 4096) {
    char buffer[4096];
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return QByteArray();
    const ssize_t n = ::read(fd, buffer, size_t(std::min<int>(limit, sizeof buffer)));
    ::close(fd);
    return n > 0 ? QByteArray(buffer, int(n)) : QByteArray();
}

// The file name after the last '/' of a path, without a QFileInfo per process.
QString baseName(const char* path, qsizetype length) {
    const char* slash = static_cast<const char*>(::memrchr(path, '/', size_t(length)));
    const char* name = slash ? slash + 1 : path;
    return QString::fromLocal8Bit(name, qsizetype(path + length - name));
}

QString exeName(const QByteArray& base) {
    char target[4096];
    const ssize_t n = ::readlink((base + "/exe").constData(), target, sizeof target - 1);
    if (n <= 0)
        return QString();
    QString name = baseName(target, qsizetype(n));
    if (name.endsWith(QLatin1String(" (deleted)")))
        name.chop(10);
    return name;
}

// The process's state letter and its comm, both read from its stat line: "pid (comm) S ...".
bool readStat(const QByteArray& base, char* state, QString* comm) {
    const QByteArray stat = readProcFile((base + "/stat").constData(), 512);
    const int open = stat.indexOf('(');
    const int close = stat.lastIndexOf(')');
    if (open < 0 || close < open)
        return false;
    *comm = QString::fromLocal8Bit(stat.mid(open + 1, close - open - 1));
    *state = close + 2 < stat.size() ? stat.at(close + 2) : '?';
    return true;
}

// What one process is known by: its executable link's file name, argv[0]'s file name and its comm. The
// command line is read only when the link does not name the wanted process.
struct Names {
    QByteArray base;
    QString comm;
    QString exe;
    QString argv0;
    bool argvRead = false;

    const QString& Argv0() {
        if (!argvRead) {
            argvRead = true;
            const QByteArray cmdline = readProcFile((base + "/cmdline").constData());
            const qsizetype end = cmdline.indexOf('\0');
            const qsizetype length = end < 0 ? cmdline.size() : end;
            if (length > 0)
                argv0 = baseName(cmdline.constData(), length);
        }
        return argv0;
    }
};

// The kernel keeps only 15 bytes of a name in comm, so longer names ("KIV_Updater_1.0.08") are matched
// through the executable link or argv[0].
bool matches(Names& names, const QString& wanted, Qt::CaseSensitivity cs) {
    if (!names.exe.isEmpty() && names.exe.compare(wanted, cs) == 0)
        return true;
    if (!names.Argv0().isEmpty() && names.Argv0().compare(wanted, cs) == 0)
        return true;
    return !names.comm.isEmpty() && names.comm.compare(wanted.left(15), cs) == 0 &&
           (wanted.size() <= 15 || names.exe.isEmpty());
}

// The process folders of /proc ("1", "2", ...), in the order of their names.
QList<QByteArray> processFolders() {
    QList<QByteArray> names;
    if (DIR* proc = ::opendir("/proc")) {
        while (const dirent* entry = ::readdir(proc)) {
            const char* name = entry->d_name;
            bool digits = *name != '\0';
            for (const char* c = name; *c && digits; ++c)
                digits = *c >= '0' && *c <= '9';
            if (digits)
                names.append(QByteArray(name));
        }
        ::closedir(proc);
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

namespace ProcessTable {

QString NormaliseName(const QString& executableName) {
    QString name = executableName;
    name.replace(QChar(u'\\'), QChar(u'/'));
    name = name.section(QChar(u'/'), -1);
    if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        name.chop(4);
    return name;
}

QList<Entry> List() {
    QList<Entry> out;
    for (const QByteArray& folder : processFolders()) {
        const QByteArray base = "/proc/" + folder;
        QString name = QFileInfo(QFile::symLinkTarget(QString::fromLatin1(base + "/exe"))).fileName();
        if (name.isEmpty())
            name = QString::fromLocal8Bit(readProcFile((base + "/comm").constData())).trimmed();
        if (!name.isEmpty())
            out.append({folder.toLongLong(), name});
    }
    return out;
}

QList<qint64> Find(const QString& executableName) { return Find(executableName, Qt::CaseSensitive); }

QList<qint64> Find(const QString& executableName, Qt::CaseSensitivity cs) {
    return FindEach({executableName}, cs).value(0);
}

QList<QList<qint64>> FindEach(const QStringList& executableNames, Qt::CaseSensitivity cs) {
    QList<QList<qint64>> out(executableNames.size());
    QStringList wanted;
    bool any = false;
    for (const QString& name : executableNames) {
        wanted.append(NormaliseName(name));
        any = any || !wanted.last().isEmpty();
    }
    if (!any)
        return out;
    for (const QByteArray& folder : processFolders()) {
        Names names;
        names.base = "/proc/" + folder;
        char state = '?';
        // A zombie has ended already; Windows would not list it either.
        if (readStat(names.base, &state, &names.comm) && state == 'Z')
            continue;
        names.exe = exeName(names.base);
        for (qsizetype i = 0; i < wanted.size(); ++i) {
            if (!wanted.at(i).isEmpty() && matches(names, wanted.at(i), cs))
                out[i].append(folder.toLongLong());
        }
    }
    return out;
}

int Count(const QString& executableName) { return Find(executableName).size(); }

bool Terminate(qint64 pid) {
    if (pid <= 0)
        return false;
    return ::kill(static_cast<pid_t>(pid), SIGKILL) == 0;
}

qint64 CurrentPid() { return static_cast<qint64>(::getpid()); }

} // namespace ProcessTable
