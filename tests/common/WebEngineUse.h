#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>

// Whether this process (or another, by its id) has the web engine in it, and how many of the engine's helper
// processes it started (its children and theirs), with their resident memory.
namespace WebEngineUse {

// Of another process too, by its id.
inline bool LoadedIn(qint64 pid) {
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngineCore");
}

inline bool Loaded() {
    return LoadedIn(QCoreApplication::applicationPid());
}

inline int HelpersOf(qint64 pid, double* residentMb = nullptr) {
    // The engine's zygote starts the renderers, so they are this process's grandchildren: every process
    // below this one counts.
    struct Process {
        QByteArray parent;
        QByteArray name;
        double mb = 0;
    };
    QHash<QByteArray, Process> processes;
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        const int open = text.indexOf('(');
        const int close = text.lastIndexOf(')');
        if (open < 0 || close < open)
            continue;
        const QList<QByteArray> fields = text.mid(close + 2).split(' ');
        processes.insert(pid.toLatin1(), {fields.value(1), text.mid(open + 1, close - open - 1),
                                          fields.value(21).toDouble() * 4096 / (1024.0 * 1024.0)}); // rss in pages
    }
    const QByteArray self = QByteArray::number(pid);
    int count = 0;
    double mb = 0;
    for (auto it = processes.cbegin(); it != processes.cend(); ++it) {
        if (!it->name.startsWith("QtWebEngine"))
            continue;
        QByteArray up = it->parent;
        for (int depth = 0; depth < 16 && up != self && processes.contains(up); ++depth)
            up = processes.value(up).parent;
        if (up == self) {
            ++count;
            mb += it->mb;
        }
    }
    if (residentMb)
        *residentMb = mb;
    return count;
}

inline int Helpers(double* residentMb = nullptr) {
    return HelpersOf(QCoreApplication::applicationPid(), residentMb);
}

} // namespace WebEngineUse
