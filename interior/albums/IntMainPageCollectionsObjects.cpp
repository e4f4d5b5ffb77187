/*
 * Sets the shared one-album page up for the user's own album by giving it an upload kind and a
 * grid of its own.
 */
#include "IntMainPageCollectionsObjects.h"
#include "IntMainPageCollectionsObjects_ViewTable.h"

IntMainPageCollectionsObjects::IntMainPageCollectionsObjects(QWidget* parent)
    : IF_IntMainPageIndexCollectionsObjects(parent) {
    setObjectName(QStringLiteral("IntMainPageCollectionsObjects"));
    // Comes before InitThisUI, so the kind is known while the page is built.
    SetUploadKind(1);
    InitThisUI();
}

IntPageIndexCollectionsObjects_ViewTable* IntMainPageCollectionsObjects::CreateViewTable() {
    viewTable = new IntMainPageCollectionsObjects_ViewTable(this);
    return viewTable;
}
