#include "RegisterBrowseMakers.h"

#include "IF_WidgetMaker.h"
#include "frame/Int_Ui_BrowseFrame.h"
#include "frame/Ui_BrowseFrame.h"

void RegisterBrowseMakers() {
    IF_WidgetMaker::Register(QStringLiteral("Ui_BrowseFrame"),
                             [](QWidget* parent, int pageId) { return new Ui_BrowseFrame(parent, pageId); });
    IF_WidgetMaker::Register(QStringLiteral("Int_Ui_BrowseFrame"),
                             [](QWidget* parent, int pageId) { return new Int_Ui_BrowseFrame(parent, pageId); });
}
