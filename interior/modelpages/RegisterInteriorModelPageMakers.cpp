/*
 * Gives IF_WidgetMaker one factory per page name, so a page is constructed when its factory is
 * called, not at registration, and gets the parent handed in then.
 */
#include "RegisterInteriorModelPageMakers.h"
#include "IF_WidgetMaker.h"
#include "IntMainPageModelBrowse.h"
#include "IntMainPageMyDown.h"
#include "IntMainPageMyUpload.h"
#include "IntMainPageSeachResult.h"

void RegisterInteriorModelPageMakers() {
    // The one maker here that passes the page id on, because this class serves several pages (700
    // to 707).
    IF_WidgetMaker::Register(QStringLiteral("IntMainPageModelBrowse"), [](QWidget* parent, int pageId) -> QWidget* {
        return new IntMainPageModelBrowse(pageId, parent);
    });
    IF_WidgetMaker::Register(QStringLiteral("IntMainPageMyUpload"),
                             [](QWidget* parent, int) -> QWidget* { return new IntMainPageMyUpload(parent); });
    IF_WidgetMaker::Register(QStringLiteral("IntMainPageMyDown"),
                             [](QWidget* parent, int) -> QWidget* { return new IntMainPageMyDown(parent); });
    IF_WidgetMaker::Register(QStringLiteral("IntMainPageSeachResult"),
                             [](QWidget* parent, int) -> QWidget* { return new IntMainPageSeachResult(parent); });
}
