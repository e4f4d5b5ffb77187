#pragma once

// Makes the upload library's pictures and the libraries' below it loadable. Cheap after the first call.
void InitUploadImages();
