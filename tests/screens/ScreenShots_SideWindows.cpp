#include "ScreenShotsSupport.h"

#include "UiDriverManager.h"

// The shots of the side windows and popups.
namespace {

using namespace ScreenShots;

// The settings window as the settings button shows it after the sample account's sign-in.
QWidget* ShotUserSettings() {
    GenericWindow(false);
    UiDriverManager::Instance()->Slot_user_setting_box_show();
    return UiDriverManager::Instance()->GetPageMember(9);
}

} // namespace

namespace ScreenShots {

const QList<Shot>& SideWindowShots() {
    static const QList<Shot> shots = {
        {"user-settings", ShotUserSettings},
    };
    return shots;
}

} // namespace ScreenShots
