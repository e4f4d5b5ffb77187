#include "BrowseResources.h"
#include "UiHelpers.h"

#include <QtGlobal>

static void initBrowseQrc() {
    Q_INIT_RESOURCE(browse_images);
}

void InitBrowseResources() {
    // The pictures live in this static library; registering them by hand keeps the linker from dropping them.
    static const bool done = [] {
        initBrowseQrc();
        InitWidgetImages();
        return true;
    }();
    Q_UNUSED(done);
}
