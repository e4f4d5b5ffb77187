#include "UploadResources.h"
#include "AlbumResources.h"
#include "AppResources.h"
#include "BrowseResources.h"

#include <QtGlobal>

static void initUploadQrc() {
    Q_INIT_RESOURCE(upload_images);
}

void InitUploadImages() {
    // The pictures live in this static library; registering them by hand keeps the linker from dropping them.
    static const bool done = [] {
        initUploadQrc();
        InitAlbumImages();
        InitBrowseResources();
        InitAppResources();
        return true;
    }();
    Q_UNUSED(done);
}
