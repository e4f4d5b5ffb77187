#pragma once

#include "Launcher.h"

#include <QList>
#include <QStringList>
#include <QUrl>

// A launcher that opens and starts nothing: it records each address it is asked to open and each program
// start (program first, then its arguments). Install it with Launcher::Install and uninstall it after.
class RecordingLauncher : public Launcher {
public:
    QList<QUrl> urls;
    QList<QStringList> programs;

    bool OpenUrl(const QUrl& url) override {
        urls << url;
        return true;
    }
    bool StartDetached(const QString& program, const QStringList& arguments, const QString&) override {
        programs << (QStringList{program} + arguments);
        return true;
    }
};
