#include "RegisterBrowseMakers.h"

#include "IF_WidgetMaker.h"
#include "standin/MainPageModelBrowse_StandIn.h"

void RegisterBrowseMakers() {
    auto modelPage = [](QWidget* parent, int pageId) -> QWidget* {
        return new MainPageModelBrowse_StandIn(parent, pageId);
    };
    IF_WidgetMaker::Register(QStringLiteral("MainPageModelBrowse"), modelPage);
    IF_WidgetMaker::Register(QStringLiteral("MainPageModelBrowseSearch"), modelPage);
}
