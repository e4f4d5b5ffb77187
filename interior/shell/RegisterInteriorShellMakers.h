#pragma once

// Registers the makers of the Interior edition's frame (the container that the main window asks for) and of
// its navigation parts (category tree, search box) under their class names.
void RegisterInteriorShellMakers();
