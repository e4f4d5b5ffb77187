#pragma once

// Makes the browse library's pictures (":/images/...") loadable, together with the widget library's. Widgets
// that load one call it first; cheap after the first call.
void InitBrowseResources();
