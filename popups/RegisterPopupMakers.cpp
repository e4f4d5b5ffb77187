#include "RegisterPopupMakers.h"
#include "FrontLevelWidgetsContainer.h"
#include "IF_WidgetMaker.h"
#include "IntFrontLevelWidgetsContainer.h"
#include "PopupResources.h"
#include "WindowUserSetting.h"

void RegisterPopupMakers() {
    InitPopupImages();
    // The containers register themselves as page 99998.
    IF_WidgetMaker::Register(
        QStringLiteral("FrontLevelWidgetsContainer"),
        [](QWidget* parent, int) -> QWidget* { return new FrontLevelWidgetsContainer(parent); });
    IF_WidgetMaker::Register(
        QStringLiteral("IntFrontLevelWidgetsContainer"),
        [](QWidget* parent, int) -> QWidget* { return new IntFrontLevelWidgetsContainer(parent); });
    // The settings window registers itself as page 9.
    IF_WidgetMaker::Register(QStringLiteral("WindowUserSetting"),
                             [](QWidget* parent, int) -> QWidget* { return new WindowUserSetting(parent); });
}
