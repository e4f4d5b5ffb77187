/*
 * Adds a right end picture to the strip that the base class builds, in cell (0, 2) when its layout
 * is a grid. Otherwise the picture becomes a plain child, so it has an owner either way.
 */
#include "TopPageIndexCollections_Top.h"
#include "AlbumResources.h"
#include "UiHelpers.h"

#include <QGridLayout>

TopPageIndexCollections_Top::TopPageIndexCollections_Top(QWidget* parent) : MainMiddleTop(parent) {
    InitAlbumImages();
    auto* rightEnd = new QWidget;
    rightEnd->setObjectName(QStringLiteral("titleRightEnd"));
    SetBackgroundImage(rightEnd, QStringLiteral(":images/kiv/main/bg_main_middle_top_r.png"), 0, true);
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addWidget(rightEnd, 0, 2);
    else
        rightEnd->setParent(this);
}
