#pragma once

#include "Launcher.h"

#include <QList>
#include <QUrl>

// Records the addresses and files handed to the desktop instead of opening them; starts no program.
class UrlRecordingLauncher : public Launcher {
public:
    QList<QUrl> urls;
    bool OpenUrl(const QUrl& url) override {
        urls << url;
        return true;
    }
    bool StartDetached(const QString&, const QStringList&, const QString&) override { return false; }
};
