/*
 * Adapts the public album view to the top page by passing page id 90001 and hiding two header
 * widgets.
 */
#include "TopPageIndexCollectionsObjects.h"
#include "MyButtonAlphaBack.h"

#include <QLabel>

TopPageIndexCollectionsObjects::TopPageIndexCollectionsObjects(QWidget* parent)
    : MainPageIndexCollectionsObjects(parent, 90001) {
    creatorButton->hide();
    slashLabel->hide();
}
