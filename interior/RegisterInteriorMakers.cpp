#include "RegisterInteriorMakers.h"
#include "IF_WidgetMaker.h"
#include "InteriorResources.h"

void RegisterInteriorMakers() {
    InitInteriorImages();
}
