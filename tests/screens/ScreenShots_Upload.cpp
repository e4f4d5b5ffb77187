#include "ScreenShotsSupport.h"

// The shots of the upload windows and pages.
namespace ScreenShots {

const QList<Shot>& UploadShots() {
    static const QList<Shot> shots = {};
    return shots;
}

} // namespace ScreenShots
