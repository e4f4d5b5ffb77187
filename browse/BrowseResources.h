#pragma once

// Makes the browse library's pictures (":/images/kiv/main/…", ":/images/kiv/others/…",
// ":/images/kiv/collections/…", ":/images/kiv/mini/…") and the widget library's loadable. Cheap after the
// first call.
void InitBrowseResources();
