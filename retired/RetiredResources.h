#pragma once

// Makes the retired library's pictures and the libraries' below it loadable. Cheap after the first call.
void InitRetiredImages();
