#pragma once

// Makes the popup library's pictures (":/images/…", listed in popups_images.qrc) and the widget library's
// loadable. Cheap after the first call.
void InitPopupImages();
