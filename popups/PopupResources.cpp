#include "PopupResources.h"
#include "UiHelpers.h"

#include <QtGlobal>

static void initPopupQrc() {
    Q_INIT_RESOURCE(popups_images);
}

void InitPopupImages() {
    // The pictures live in this static library; registering them by hand keeps the linker from dropping them.
    static const bool done = [] {
        initPopupQrc();
        InitWidgetImages();
        return true;
    }();
    Q_UNUSED(done);
}
