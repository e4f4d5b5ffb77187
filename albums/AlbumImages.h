#pragma once

// Makes the album library's pictures (":/images/kiv/collections/...") and the common widgets' pictures
// loadable; the album pages call it before they build themselves. Cheap after the first call.
void InitAlbumImages();
