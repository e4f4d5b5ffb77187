#include "AlbumImages.h"
#include "UiHelpers.h"

#include <QtGlobal>

static void initAlbumQrc() {
    // The pictures live in this static library; registering them by hand keeps the linker from dropping them.
    Q_INIT_RESOURCE(albums_images);
}

void InitAlbumImages() {
    static const bool done = [] {
        initAlbumQrc();
        InitWidgetImages();
        return true;
    }();
    Q_UNUSED(done);
}
