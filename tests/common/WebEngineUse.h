#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFile>

// Whether this process has the web engine in it, and how many of the engine's helper processes it started
// (they are its children), with their resident memory.
namespace WebEngineUse {

inline bool Loaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngineCore");
}

inline int Helpers(double* residentMb = nullptr) {
    const QByteArray self = QByteArray::number(QCoreApplication::applicationPid());
    int count = 0;
    double mb = 0;
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        const int open = text.indexOf('(');
        const int close = text.lastIndexOf(')');
        if (open < 0 || close < open)
            continue;
        const QByteArray name = text.mid(open + 1, close - open - 1);
        const QList<QByteArray> fields = text.mid(close + 2).split(' ');
        if (name.startsWith("QtWebEngine") && fields.value(1) == self) {
            ++count;
            mb += fields.value(21).toDouble() * 4096 / (1024.0 * 1024.0); // rss in pages
        }
    }
    if (residentMb)
        *residentMb = mb;
    return count;
}

} // namespace WebEngineUse
