#include "RegisterBrowseMakers.h"

#include "IF_WidgetMaker.h"

void RegisterBrowseMakers() {
}
