#include "RegisterInteriorShellMakers.h"
#include "IF_WidgetMaker.h"
#include "IntSideBarFilterMenu.h"
#include "IntUi_KeySearcher.h"
#include "MainUI_Container_Ver_Interior.h"

void RegisterInteriorShellMakers() {
    // The main window passes itself as the owner of the container it asks for.
    IF_WidgetMaker::Register(QStringLiteral("MainUI_Container_Ver_Interior"), [](QWidget* owner, int) -> QWidget* {
        return new MainUI_Container_Ver_Interior(owner);
    });
    // The left column's tree follows the current model page; the page id is the one its clicks report.
    IF_WidgetMaker::Register(QStringLiteral("IntSideBarFilterMenu"), [](QWidget* parent, int pageId) -> QWidget* {
        return new IntSideBarFilterMenu(pageId, parent, true);
    });
    IF_WidgetMaker::Register(QStringLiteral("IntUi_KeySearcher"),
                             [](QWidget* parent, int) -> QWidget* { return new IntUi_KeySearcher(parent); });
}
