#include "ScreenShotsSupport.h"

// The shots of the side windows and popups.
namespace ScreenShots {

const QList<Shot>& SideWindowShots() {
    static const QList<Shot> shots = {};
    return shots;
}

} // namespace ScreenShots
