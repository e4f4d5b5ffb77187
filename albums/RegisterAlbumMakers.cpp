/*
 * Fills the widget registry with one maker per page or form, keyed by its class name as text, so
 * the shell can build them by name without their headers. Each maker passes the parent on, and all
 * but the one for MainPageTasks ignore the page id.
 */
#include "RegisterAlbumMakers.h"
#include "AlbumResources.h"
#include "IF_WidgetMaker.h"
#include "MainPageTasks.h"
#include "forms/MainPageCollectionsSubForms.h"
#include "forms/TagsForms.h"
#include "mine/MainPageCollections.h"
#include "publicalbums/MainPageIndexCollections.h"
#include "publicalbums/TopPageIndexCollections.h"

void RegisterAlbumMakers() {
    // Comes first, so the pictures are there for whatever page a maker builds.
    InitAlbumImages();
    IF_WidgetMaker::Register(QStringLiteral("MainPageCollections"),
                             [](QWidget* parent, int) { return new MainPageCollections(parent); });
    IF_WidgetMaker::Register(QStringLiteral("MainPageCollectionsSubForms"),
                             [](QWidget* parent, int) { return new MainPageCollectionsSubForms(parent); });
    IF_WidgetMaker::Register(QStringLiteral("TagsForms"),
                             [](QWidget* parent, int) { return new TagsForms(parent); });
    // A positive page id reaches the page unchanged; 0 or a negative one becomes 315.
    IF_WidgetMaker::Register(QStringLiteral("MainPageTasks"), [](QWidget* parent, int pageId) {
        return new MainPageTasks(parent, pageId > 0 ? pageId : 315);
    });
    IF_WidgetMaker::Register(QStringLiteral("MainPageIndexCollections"),
                             [](QWidget* parent, int) { return new MainPageIndexCollections(parent); });
    IF_WidgetMaker::Register(QStringLiteral("TopPageIndexCollections"),
                             [](QWidget* parent, int) { return new TopPageIndexCollections(parent); });
}
