#include "RegisterInteriorShellMakers.h"
#include "IF_WidgetMaker.h"
#include "MainUI_Container_Ver_Interior.h"

void RegisterInteriorShellMakers() {
    // The main window passes itself as the owner of the container it asks for.
    IF_WidgetMaker::Register(QStringLiteral("MainUI_Container_Ver_Interior"), [](QWidget* owner, int) -> QWidget* {
        return new MainUI_Container_Ver_Interior(owner);
    });
}
