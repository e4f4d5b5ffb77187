#include "PopupResources.h"
#include "BrowseResources.h"

#include <QtGlobal>

static void initPopupQrc() {
    Q_INIT_RESOURCE(popups_images);
}

void InitPopupImages() {
    // The pictures live in this static library; registering them by hand keeps the linker from dropping them.
    static const bool done = [] {
        initPopupQrc();
        InitBrowseResources();
        return true;
    }();
    Q_UNUSED(done);
}
