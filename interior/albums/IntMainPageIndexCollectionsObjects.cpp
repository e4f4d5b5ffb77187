/*
 * Shows an album with the plain album grid, adding nothing to the shared page but the choice of
 * that grid.
 */
#include "IntMainPageIndexCollectionsObjects.h"
#include "IntPageIndexCollectionsObjects_ViewTable.h"

IntMainPageIndexCollectionsObjects::IntMainPageIndexCollectionsObjects(QWidget* parent)
    : IF_IntMainPageIndexCollectionsObjects(parent) {
    setObjectName(QStringLiteral("IntMainPageIndexCollectionsObjects"));
    // Runs in this constructor so that virtual calls from it can reach CreateViewTable below.
    InitThisUI();
}

IntPageIndexCollectionsObjects_ViewTable* IntMainPageIndexCollectionsObjects::CreateViewTable() {
    viewTable = new IntPageIndexCollectionsObjects_ViewTable(this);
    return viewTable;
}
