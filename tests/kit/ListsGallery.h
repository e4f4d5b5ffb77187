#pragma once

class QGridLayout;

// The list and form widgets in the kit gallery: the loading mask loading and in error, the login-source
// chooser open, a picture code, the SMS button in its cool-down, the rolling-message ticker, the search box
// with its result, an avatar and the small editors. Adds them as one more row of the gallery's grid.
void AddListsGallery(QGridLayout* grid, int row, int columnSpan);
