#pragma once

#include <QWidget>

class QGridLayout;
class QLabel;

// The price strip over the bottom of an Interior model tile's thumbnail, 180 x 20: from the right a 10 px
// gap, the points, a 5 px gap and the points sign. Hidden while the model is free.
class IntBrowseModeSmall_RowItem_PriceShow : public QWidget {
    Q_OBJECT
public:
    explicit IntBrowseModeSmall_RowItem_PriceShow(QWidget* parent);

    // Above 0: the points as plain digits (a whole number prints without a decimal point) and the strip shown;
    // otherwise the strip hidden.
    void SetPrice(double points);
    QString GetPriceText() const;

private:
    QGridLayout* grid = nullptr;
    QWidget* background = nullptr;
    QLabel* priceLabel = nullptr;
    QWidget* priceIcon = nullptr;
};
