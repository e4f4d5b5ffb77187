#pragma once

// Makes the album library's pictures (":/images/kiv/tasks/...") loadable; its pages call it before they
// load one. Cheap after the first call.
void InitAlbumImages();
