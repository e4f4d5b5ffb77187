/*
 * Enters four building blocks into IF_WidgetMaker, each as a lambda that makes a new widget under
 * the parent it is given. The string is the lookup key, so renaming a class must not change it
 * unless those who ask for it change too. The makers ignore their int argument.
 */
#include "RegisterInteriorBlockMakers.h"
#include "IF_WidgetMaker.h"
#include "IntBottomBar.h"
#include "IntMainPageCollectionsIndex_MyAlbum.h"
#include "IntMainPageCollectionsObjects.h"
#include "IntMainPageIndexCollectionsObjects.h"

void RegisterInteriorBlockMakers() {
    IF_WidgetMaker::Register(QStringLiteral("IntBottomBar"),
                             [](QWidget* parent, int) -> QWidget* { return new IntBottomBar(parent); });
    IF_WidgetMaker::Register(QStringLiteral("IntMainPageCollectionsIndex_MyAlbum"), [](QWidget* parent, int) -> QWidget* {
        return new IntMainPageCollectionsIndex_MyAlbum(parent);
    });
    IF_WidgetMaker::Register(QStringLiteral("IntMainPageIndexCollectionsObjects"), [](QWidget* parent, int) -> QWidget* {
        return new IntMainPageIndexCollectionsObjects(parent);
    });
    IF_WidgetMaker::Register(QStringLiteral("IntMainPageCollectionsObjects"), [](QWidget* parent, int) -> QWidget* {
        return new IntMainPageCollectionsObjects(parent);
    });
}
