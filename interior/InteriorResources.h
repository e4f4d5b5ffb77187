#pragma once

// Makes the interior library's pictures and the libraries' below it loadable. Cheap after the first call.
void InitInteriorImages();

// The colour of a plain text on the edition's dark pages, where the light pages of the Generic edition write
// dark grey (rgb(51,51,51), rgb(68,68,68)) that would not read there: the model tiles' names.
inline constexpr const char kInteriorLightText[] = "rgb(188,190,193)";
