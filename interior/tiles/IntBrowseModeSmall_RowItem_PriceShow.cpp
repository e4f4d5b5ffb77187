/*
 * Builds the strip as one grid row of five columns whose first column takes the spare width, which
 * pushes the icon and the points to the right edge. The background spans all five columns and is
 * created first, so it lies under the label and the icon that share its cells. SetPrice later
 * changes the text and the visibility.
 */
#include "IntBrowseModeSmall_RowItem_PriceShow.h"
#include "InteriorResources.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QLabel>

IntBrowseModeSmall_RowItem_PriceShow::IntBrowseModeSmall_RowItem_PriceShow(QWidget* parent) : QWidget(parent) {
    InitInteriorImages();
    setObjectName(QStringLiteral("priceStrip"));
    setFixedSize(180, 20);
    grid = new QGridLayout(this);
    ZeroGridLayoutSpacing(grid);
    grid->setColumnStretch(0, 1);
    for (int column = 1; column <= 4; ++column)
        grid->setColumnStretch(column, 0);
    grid->setColumnMinimumWidth(2, 5);
    grid->setColumnMinimumWidth(4, 10);

    background = new QWidget(this);
    background->setObjectName(QStringLiteral("priceBack"));
    background->setAttribute(Qt::WA_StyledBackground, true);
    SetBackgroundImageStyle(background, QStringLiteral(":images/kiv_interior/main/item/bg_price_back.png"), true);
    grid->addWidget(background, 0, 0, 1, 5);

    priceLabel = new QLabel(this);
    priceLabel->setObjectName(QStringLiteral("priceText"));
    priceLabel->setStyleSheet(QStringLiteral("color:rgb(255,255,255);font:10px;"));
    grid->addWidget(priceLabel, 0, 3);

    priceIcon = new QWidget(this);
    priceIcon->setObjectName(QStringLiteral("priceIcon"));
    priceIcon->setFixedSize(9, 8);
    priceIcon->setAttribute(Qt::WA_StyledBackground, true);
    priceIcon->setStyleSheet(
        QStringLiteral(".QWidget{background-image:url(:images/kiv_interior/main/item/ic_price.png);}"));
    grid->addWidget(priceIcon, 0, 1);
}

void IntBrowseModeSmall_RowItem_PriceShow::SetPrice(double points) {
    // At 0 or below the label keeps its earlier text while the strip is hidden. With 13
    // significant digits 12.50 prints as "12.5" and 1200 as "1200"; an exponent appears from 1e13
    // up.
    if (points > 0)
        priceLabel->setText(QString::number(points, 'g', 13));
    setVisible(points > 0);
}

QString IntBrowseModeSmall_RowItem_PriceShow::GetPriceText() const {
    return priceLabel->text();
}
