#pragma once

#include "Launcher.h"

#include <QList>
#include <QUrl>

// Records the addresses handed to the desktop instead of opening them; starts nothing.
class RecordingLauncher : public Launcher {
public:
    QList<QUrl> urls;
    bool OpenUrl(const QUrl& url) override {
        urls << url;
        return true;
    }
    bool StartDetached(const QString&, const QStringList&, const QString&) override { return false; }
};
