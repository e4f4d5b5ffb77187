#include "ScreenShotsSupport.h"

// The shots of the Interior edition's shell, pages and parts.
namespace ScreenShots {

const QList<Shot>& InteriorShots() {
    static const QList<Shot> shots = {};
    return shots;
}

} // namespace ScreenShots
