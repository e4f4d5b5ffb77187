#include "RegisterAlbumMakers.h"
#include "AlbumImages.h"
#include "IF_WidgetMaker.h"
#include "forms/MainPageCollectionsSubForms.h"
#include "forms/TagsForms.h"
#include "mine/MainPageCollections.h"

void RegisterAlbumMakers() {
    InitAlbumImages();
    IF_WidgetMaker::Register(QStringLiteral("MainPageCollections"),
                             [](QWidget* parent, int) { return new MainPageCollections(parent); });
    IF_WidgetMaker::Register(QStringLiteral("MainPageCollectionsSubForms"),
                             [](QWidget* parent, int) { return new MainPageCollectionsSubForms(parent); });
    IF_WidgetMaker::Register(QStringLiteral("TagsForms"),
                             [](QWidget* parent, int) { return new TagsForms(parent); });
}
