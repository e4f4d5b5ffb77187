#include "RegisterBrowseMakers.h"

#include "IF_WidgetMaker.h"
#include "sidebar/MyUiMyTagsList.h"
#include "sidebar/SideBarFilterMenu.h"
#include "sidebar/SideBar_ViewTable_RowItem_Son.h"
#include "frame/Int_Ui_BrowseFrame.h"
#include "frame/Ui_BrowseFrame.h"

void RegisterBrowseMakers() {
    // The mini window's copy for page 301 follows the current page; any other id stays on its page.
    IF_WidgetMaker::Register(QStringLiteral("SideBarFilterMenu"),
                             [](QWidget* parent, int pageId) -> QWidget* {
                                 return new SideBarFilterMenu(pageId, parent, pageId == 301);
                             });
    IF_WidgetMaker::Register(QStringLiteral("MyUiMyTagsList"),
                             [](QWidget* parent, int) -> QWidget* { return new MyUiMyTagsList(parent); });
    // The rows of the mini column's collections menu belong to no table.
    IF_WidgetMaker::Register(QStringLiteral("SideBar_ViewTable_RowItem_Son"),
                             [](QWidget* parent, int pageId) -> QWidget* {
                                 return new SideBar_ViewTable_RowItem_Son(nullptr, pageId, 40, parent);
                             });
    IF_WidgetMaker::Register(QStringLiteral("Ui_BrowseFrame"),
                             [](QWidget* parent, int pageId) { return new Ui_BrowseFrame(parent, pageId); });
    IF_WidgetMaker::Register(QStringLiteral("Int_Ui_BrowseFrame"), [](QWidget* parent, int pageId) {
        return new Int_Ui_BrowseFrame(parent, pageId);
    });
}
