#pragma once

#include "Launcher.h"

#include <QList>
#include <QProcess>
#include <QStringList>

// A launcher that starts programs for real and remembers each start (program first, then its arguments)
// and the process id of each one that started, so that a test can end exactly what it caused.
class StartRecordingLauncher : public Launcher {
public:
    QList<QStringList> programs;
    QList<qint64> started;

    bool OpenUrl(const QUrl&) override { return false; }
    bool StartDetached(const QString& program, const QStringList& arguments, const QString& dir) override {
        programs.append(QStringList{program} + arguments);
        qint64 pid = 0;
        const bool ok = QProcess::startDetached(program, arguments, dir, &pid);
        if (ok)
            started.append(pid);
        return ok;
    }
};
