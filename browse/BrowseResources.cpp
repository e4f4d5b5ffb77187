#include "BrowseResources.h"
#include "UiHelpers.h"

#include <QtGlobal>

static void initBrowseQrc() {
    // A static library's resources are registered by hand, or the linker drops them.
    Q_INIT_RESOURCE(browse_images);
}

void InitBrowseResources() {
    static const bool done = [] {
        initBrowseQrc();
        InitWidgetImages();
        return true;
    }();
    Q_UNUSED(done);
}
