#pragma once

// Makes the interior library's pictures and the libraries' below it loadable. Cheap after the first call.
void InitInteriorImages();
