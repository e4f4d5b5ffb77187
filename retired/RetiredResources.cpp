#include "RetiredResources.h"
#include "BrowseResources.h"

#include <QtGlobal>

static void initRetiredQrc() {
    Q_INIT_RESOURCE(retired_images);
}

void InitRetiredImages() {
    // The pictures live in this static library; registering them by hand keeps the linker from dropping them.
    static const bool done = [] {
        initRetiredQrc();
        InitBrowseResources();
        return true;
    }();
    Q_UNUSED(done);
}
