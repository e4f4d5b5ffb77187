#include "PopupResources.h"

#include <QtGlobal>

void InitPopupImages() {
    // The pictures live in this static library; registering them by hand keeps the linker from dropping them.
    static const bool done = [] {
        Q_INIT_RESOURCE(popups_images);
        return true;
    }();
    Q_UNUSED(done);
}
