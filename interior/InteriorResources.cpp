#include "InteriorResources.h"
#include "AlbumResources.h"
#include "AppResources.h"
#include "PopupResources.h"

#include <QtGlobal>

static void initInteriorQrc() {
    Q_INIT_RESOURCE(interior_images);
}

void InitInteriorImages() {
    // The pictures live in this static library; registering them by hand keeps the linker from dropping them.
    static const bool done = [] {
        initInteriorQrc();
        InitPopupImages();
        InitAlbumImages();
        InitAppResources();
        return true;
    }();
    Q_UNUSED(done);
}
