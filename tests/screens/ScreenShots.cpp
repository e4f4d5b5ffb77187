#include "ScreenShots.h"
#include "KitGallery.h"
#include "UiDriverManager.h"
#include "start/AlreadyRunningDialog.h"
#include "start/ClientWindows.h"

#include <QWidget>

namespace {

// The start of the client up to its first window: the login window (page 4).
QWidget* ShotLogin() {
    static bool started = false;
    if (!started) {
        started = true;
        CreateClientWindows(false);
    }
    return UiDriverManager::Instance()->GetPageMember(4);
}

// A start that finds another client of the same user running.
QWidget* ShotAlreadyRunning() {
    ShowAlreadyRunningDialog();
    return nullptr;
}

// The widget kit in its states.
QWidget* ShotKit() {
    return MakeKitGallery();
}

} // namespace

const QList<ScreenShots::Shot>& ScreenShots::All() {
    static const QList<Shot> shots = {
        {"login", ShotLogin},
        {"already-running", ShotAlreadyRunning},
        {"kit", ShotKit},
    };
    return shots;
}
