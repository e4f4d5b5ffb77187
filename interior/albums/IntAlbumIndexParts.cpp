/*
 * Builds the labels of an album index's filter bar as children of the bar, which owns them, and
 * places them in a new grid. The grid is handed back in the row without being set on a widget, so
 * it has no owner until the caller adds it to a layout.
 */
#include "IntAlbumIndexParts.h"
#include "IntPageSearchResultAlbum_ResultNumberTxt.h"
#include "IntPageSearchResultAlbum_ResultTitle.h"
#include "TagsFilterMenuTitle.h"
#include "UiHelpers.h"

#include <QGridLayout>

IntAlbumIndexParts::TitleRow IntAlbumIndexParts::BuildTitleRow(QWidget* bar, const QString& breadcrumb,
                                                               const QString& countNoun) {
    TitleRow row;
    row.breadcrumb = new IntPageSearchResultAlbum_ResultTitle(bar);
    row.breadcrumb->setObjectName(QStringLiteral("breadcrumb"));
    row.breadcrumb->SetTitle(breadcrumb);
    row.countText = new IntPageSearchResultAlbum_ResultNumberTxt(bar);
    row.countText->setObjectName(QStringLiteral("countText"));
    row.countText->SetTexts(QStringLiteral("共有 "), QLatin1Char(' ') + countNoun);
    row.chosenTagTitle = new TagsFilterMenuTitle(bar);
    row.chosenTagTitle->setObjectName(QStringLiteral("chosenTagTitle"));
    row.chosenTagTitle->hide();

    row.grid = new QGridLayout;
    ZeroGridLayoutSpacing(row.grid);
    row.grid->addWidget(row.breadcrumb, 0, 0);
    // Columns 1 and 3 are empty gaps that stay while the tag title is hidden, so breadcrumb and
    // count are then 6 pixels apart.
    row.grid->setColumnMinimumWidth(1, 3);
    row.grid->addWidget(row.chosenTagTitle, 0, 2);
    row.grid->setColumnMinimumWidth(3, 3);
    row.grid->addWidget(row.countText, 0, 4);
    row.grid->setColumnStretch(5, 1);
    return row;
}
