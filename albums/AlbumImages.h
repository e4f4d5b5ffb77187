#pragma once

// Makes the album library's pictures (":/images/kiv/collections/...") loadable; every album page and form
// calls it before it loads one. Cheap after the first call.
void InitAlbumImages();
