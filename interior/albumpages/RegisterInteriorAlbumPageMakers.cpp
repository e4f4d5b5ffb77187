/*
 * Fills the widget maker's registry with one factory for each of five album pages, so that a page
 * can be built from its name alone.
 */
#include "RegisterInteriorAlbumPageMakers.h"
#include "IF_WidgetMaker.h"
#include "IntMainPageBizCollections.h"
#include "IntMainPageCollectedAlbums.h"
#include "IntMainPageCollections.h"
#include "IntMainPageIndexCollections.h"
#include "IntMainPageSales.h"

// Has to run before the first of these pages is asked for by name. The names are plain strings
// that the compiler cannot check, so a renamed class needs its string kept in step with whoever
// asks. Each factory ignores its int and builds a new page on every call.
void RegisterInteriorAlbumPageMakers() {
    // Each page registers its own id while it is built.
    IF_WidgetMaker::Register(QStringLiteral("IntMainPageIndexCollections"),
                             [](QWidget* parent, int) -> QWidget* { return new IntMainPageIndexCollections(parent); });
    IF_WidgetMaker::Register(QStringLiteral("IntMainPageCollectedAlbums"),
                             [](QWidget* parent, int) -> QWidget* { return new IntMainPageCollectedAlbums(parent); });
    IF_WidgetMaker::Register(QStringLiteral("IntMainPageCollections"),
                             [](QWidget* parent, int) -> QWidget* { return new IntMainPageCollections(parent); });
    IF_WidgetMaker::Register(QStringLiteral("IntMainPageSales"),
                             [](QWidget* parent, int) -> QWidget* { return new IntMainPageSales(parent); });
    IF_WidgetMaker::Register(QStringLiteral("IntMainPageBizCollections"),
                             [](QWidget* parent, int) -> QWidget* { return new IntMainPageBizCollections(parent); });
}
