/*
 * Registers the resources once: the static local runs its lambda on the first call only.
 */
#include "AppResources.h"
#include "UiHelpers.h"

#include <QtGlobal>

// A function outside any namespace, because Q_INIT_RESOURCE does not work inside one.
static void initAppQrc() {
    Q_INIT_RESOURCE(app_resources);
}

void InitAppResources() {
    static const bool done = [] {
        initAppQrc();
        InitWidgetImages();
        return true;
    }();
    Q_UNUSED(done);
}
