#include "RegisterBrowseMakers.h"

#include "IF_WidgetMaker.h"
#include "frame/Int_Ui_BrowseFrame.h"
#include "frame/Ui_BrowseFrame.h"
#include "standin/MainPageModelBrowse_StandIn.h"

void RegisterBrowseMakers() {
    auto modelPage = [](QWidget* parent, int pageId) -> QWidget* {
        return new MainPageModelBrowse_StandIn(parent, pageId);
    };
    IF_WidgetMaker::Register(QStringLiteral("MainPageModelBrowse"), modelPage);
    IF_WidgetMaker::Register(QStringLiteral("MainPageModelBrowseSearch"), modelPage);
    IF_WidgetMaker::Register(QStringLiteral("Ui_BrowseFrame"),
                             [](QWidget* parent, int pageId) { return new Ui_BrowseFrame(parent, pageId); });
    IF_WidgetMaker::Register(QStringLiteral("Int_Ui_BrowseFrame"), [](QWidget* parent, int pageId) {
        return new Int_Ui_BrowseFrame(parent, pageId);
    });
}
