#include "RegisterPopupMakers.h"
#include "FrontLevelWidgetsContainer.h"
#include "HotNewsWindow.h"
#include "UserAvatarMenu.h"
#include "IF_WidgetMaker.h"
#include "IntFrontLevelWidgetsContainer.h"
#include "PopupResources.h"
#include "PushMwssageWidget.h"
#include "WindowUserNewsBox.h"
#include "WindowUserSetting.h"

void RegisterPopupMakers() {
    InitPopupImages();
    // The Generic news window (page 7, registered by itself) and the avatar menu of the old title bar.
    IF_WidgetMaker::Register(QStringLiteral("HotNewsWindow"),
                             [](QWidget*, int) -> QWidget* { return new HotNewsWindow(0); });
    IF_WidgetMaker::Register(QStringLiteral("UserAvatarMenu"),
                             [](QWidget* parent, int) -> QWidget* { return new UserAvatarMenu(parent); });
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
    // Side windows of their own, made by the page manager on first use; they register as pages 5 and 10.
    IF_WidgetMaker::Register(QStringLiteral("PushMwssageWidget"),
                             [](QWidget*, int) -> QWidget* { return new PushMwssageWidget(0); });
    IF_WidgetMaker::Register(QStringLiteral("WindowUserNewsBox"),
                             [](QWidget* parent, int) -> QWidget* { return new WindowUserNewsBox(parent); });
}
