#include "RegisterAlbumMakers.h"

#include "IF_WidgetMaker.h"
#include "MainPageTasks.h"

void RegisterAlbumMakers() {
    IF_WidgetMaker::Register(QStringLiteral("MainPageTasks"), [](QWidget* parent, int pageId) {
        return new MainPageTasks(parent, pageId > 0 ? pageId : 315);
    });
}
