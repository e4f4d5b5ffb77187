#pragma once

// Makes this library's pictures (":/images/kiv/mini/…") loadable. Cheap after the first call.
void InitBrowseResources();
