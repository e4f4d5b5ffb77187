#include "RegisterBrowseMakers.h"

#include "IF_WidgetMaker.h"
#include "sidebar/MyUiMyTagsList.h"
#include "sidebar/SideBarFilterMenu.h"
#include "standin/MainPageModelBrowse_StandIn.h"

void RegisterBrowseMakers() {
    auto modelPage = [](QWidget* parent, int pageId) -> QWidget* {
        return new MainPageModelBrowse_StandIn(parent, pageId);
    };
    IF_WidgetMaker::Register(QStringLiteral("MainPageModelBrowse"), modelPage);
    IF_WidgetMaker::Register(QStringLiteral("MainPageModelBrowseSearch"), modelPage);
    // The mini window's copy for page 301 follows the current page; any other id stays on its page.
    IF_WidgetMaker::Register(QStringLiteral("SideBarFilterMenu"),
                             [](QWidget* parent, int pageId) -> QWidget* {
                                 return new SideBarFilterMenu(pageId, parent, pageId == 301);
                             });
    IF_WidgetMaker::Register(QStringLiteral("MyUiMyTagsList"),
                             [](QWidget* parent, int) -> QWidget* { return new MyUiMyTagsList(parent); });
}
