#pragma once

#include <QString>
#include <QStringList>

class QUrl;

// Starts things outside the client: addresses and files in their desktop programs, other programs detached.
// Programs always get an argument list, never a shell command line. Tests install a recording launcher.
class Launcher {
public:
    virtual ~Launcher();

    virtual bool OpenUrl(const QUrl& url) = 0;
    virtual bool StartDetached(const QString& program, const QStringList& arguments,
                               const QString& workingDirectory = QString()) = 0;

    // The launcher in use: the desktop one unless another was installed.
    static Launcher* Current();
    // Installs a launcher (the caller keeps ownership); null goes back to the desktop one.
    static void Install(Launcher* launcher);
};
