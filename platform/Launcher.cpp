/*
 * Starts addresses and programs outside this process through a default object built on first use,
 * which Current returns whenever the pointer set by Install is null. Empty input is refused before
 * anything is launched.
 */
#include "Launcher.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QProcess>
#include <QUrl>

#include <atomic>

namespace {

class DesktopLauncher : public Launcher {
public:
    bool OpenUrl(const QUrl& url) override {
        if (!url.isValid() || url.isEmpty())
            return false;
        // The desktop services need a GUI application; programs without one hand the address to xdg-open.
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            return QDesktopServices::openUrl(url);
        // Full encoding keeps spaces and non-ASCII characters percent-encoded in the single
        // argument.
        return QProcess::startDetached(QStringLiteral("xdg-open"), {url.toString(QUrl::FullyEncoded)});
    }
    bool StartDetached(const QString& program, const QStringList& arguments,
                       const QString& workingDirectory) override {
        if (program.isEmpty())
            return false;
        return QProcess::startDetached(program, arguments, workingDirectory);
    }
};

DesktopLauncher& desktopLauncher() {
    static DesktopLauncher launcher;
    return launcher;
}

std::atomic<Launcher*> g_installed{nullptr};

} // namespace

Launcher::~Launcher() = default;

Launcher* Launcher::Current() {
    Launcher* l = g_installed.load(std::memory_order_acquire);
    return l ? l : &desktopLauncher();
}

void Launcher::Install(Launcher* launcher) {
    // Pairs with the acquire load in Current, so a thread that sees the pointer also sees the
    // launcher fully built.
    g_installed.store(launcher, std::memory_order_release);
}
