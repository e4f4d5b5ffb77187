#pragma once

// Registers with IF_WidgetMaker the makers of every album, tag and task page and form this library gives the
// shell. The client program, tools/screens and the tests that build a shell call it once at start-up.
void RegisterAlbumMakers();
