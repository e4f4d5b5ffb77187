#include "RegisterAlbumMakers.h"

#include "IF_WidgetMaker.h"

void RegisterAlbumMakers() {
}
