#include "RegisterPopupMakers.h"
#include "IF_WidgetMaker.h"

void RegisterPopupMakers() {
}
