#pragma once

// Makes the popup library's pictures (":/images/kiv_interior/…") and the libraries' below it loadable. Cheap
// after the first call.
void InitPopupImages();
