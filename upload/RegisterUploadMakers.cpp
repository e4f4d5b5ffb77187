#include "RegisterUploadMakers.h"
#include "IF_WidgetMaker.h"
#include "UploadResources.h"

void RegisterUploadMakers() {
    InitUploadImages();
}
