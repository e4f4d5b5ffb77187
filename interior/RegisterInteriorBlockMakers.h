#pragma once

// Registers the makers of the Interior building blocks that the shell and the album hosts ask for by class
// name: the status bar ("IntBottomBar", page 2), the index of the user's collection albums
// ("IntMainPageCollectionsIndex_MyAlbum") and the two one-album pages ("IntMainPageIndexCollectionsObjects",
// "IntMainPageCollectionsObjects"). Part of RegisterInteriorMakers.
void RegisterInteriorBlockMakers();
