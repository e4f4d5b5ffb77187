#pragma once

// Makes the popups library's pictures (":/images/...") loadable; every popup calls it before it loads one.
// Cheap after the first call.
void InitPopupImages();
