#include "ProcessTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace {

QString readSmallFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(f.read(4096));
}

// The kernel keeps only 15 bytes of a name in comm, so longer names ("KIV_Updater_1.0.08") are matched
// through the executable link or argv[0].
bool matches(const QString& pidDir, const QString& wanted, Qt::CaseSensitivity cs) {
    const QString exe = QFileInfo(QFile::symLinkTarget(pidDir + "/exe")).fileName();
    if (!exe.isEmpty()) {
        QString name = exe;
        if (name.endsWith(QLatin1String(" (deleted)")))
            name.chop(10);
        if (name.compare(wanted, cs) == 0)
            return true;
    }
    const QString cmdline = readSmallFile(pidDir + "/cmdline");
    const QString argv0 = cmdline.section(QChar(u'\0'), 0, 0);
    if (!argv0.isEmpty() && QFileInfo(argv0).fileName().compare(wanted, cs) == 0)
        return true;
    const QString comm = readSmallFile(pidDir + "/comm").trimmed();
    return !comm.isEmpty() && comm.compare(wanted.left(15), cs) == 0 &&
           (wanted.size() <= 15 || exe.isEmpty());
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
    const QDir proc(QStringLiteral("/proc"));
    const QStringList dirs = proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& d : dirs) {
        bool ok = false;
        const qint64 pid = d.toLongLong(&ok);
        if (!ok)
            continue;
        const QString base = QStringLiteral("/proc/") + d;
        QString name = QFileInfo(QFile::symLinkTarget(base + "/exe")).fileName();
        if (name.isEmpty())
            name = readSmallFile(base + "/comm").trimmed();
        if (!name.isEmpty())
            out.append({pid, name});
    }
    return out;
}

QList<qint64> Find(const QString& executableName) { return Find(executableName, Qt::CaseSensitive); }

QList<qint64> Find(const QString& executableName, Qt::CaseSensitivity cs) {
    QList<qint64> out;
    const QString wanted = NormaliseName(executableName);
    if (wanted.isEmpty())
        return out;
    const QDir proc(QStringLiteral("/proc"));
    const QStringList dirs = proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& d : dirs) {
        bool ok = false;
        const qint64 pid = d.toLongLong(&ok);
        if (!ok)
            continue;
        const QString base = QStringLiteral("/proc/") + d;
        // A zombie has ended already; Windows would not list it either.
        const QString stat = readSmallFile(base + "/stat");
        const int close = stat.lastIndexOf(QChar(u')'));
        if (close > 0 && stat.mid(close + 2, 1) == QLatin1String("Z"))
            continue;
        if (matches(base, wanted, cs))
            out.append(pid);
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
