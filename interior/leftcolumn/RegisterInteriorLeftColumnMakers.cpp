#include "RegisterInteriorLeftColumnMakers.h"
#include "IF_WidgetMaker.h"
#include "IntHotNewsWindow.h"
#include "IntMiniMain.h"

void RegisterInteriorLeftColumnMakers() {
    // The Interior container asks for its column by name; the column registers itself and its sections.
    IF_WidgetMaker::Register(QStringLiteral("IntMiniMain"),
                             [](QWidget* parent, int) -> QWidget* { return new IntMiniMain(parent); });
    // The page manager makes the news window, without parent, on the first news of an Interior sign-in.
    IF_WidgetMaker::Register(QStringLiteral("IntHotNewsWindow"),
                             [](QWidget*, int) -> QWidget* { return new IntHotNewsWindow(); });
}
