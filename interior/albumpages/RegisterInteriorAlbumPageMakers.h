#pragma once

// Registers the makers of the Interior album pages under the names the page host asks for: the featured
// albums (300), the collected albums (712), the user's collection albums (713), sales albums (714) and the
// enterprise albums (715).
void RegisterInteriorAlbumPageMakers();
