#include "AlbumResources.h"

#include "UiHelpers.h"

#include <QtGlobal>

void InitAlbumImages() {
    // The pictures live in this static library; registering them by hand keeps the linker from dropping them.
    static const bool done = [] {
        Q_INIT_RESOURCE(albums_images);
        InitWidgetImages();
        return true;
    }();
    Q_UNUSED(done);
}
