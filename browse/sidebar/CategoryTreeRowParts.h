#pragma once

#include <QList>
#include <QString>

#include <functional>

class MenuItemDataModel;
class My_button_Style_B;
class QGridLayout;
class QLabel;
class QMutex;
class QVBoxLayout;
class QWidget;

// What the foldable rows of both editions' category trees are built from: a head with the fold arrow and the
// name over a container of the child rows.
namespace CategoryTreeRowParts {

struct Look {
    int height = 0;      // of the row and its head
    int labelHeight = 0; // of the name
    QString nameStyle;
    QString foldPicture; // the two-picture strip of the arrow
};

// The row's own fields the parts go into.
struct Fields {
    QGridLayout*& layout;
    QGridLayout*& headLayout;
    QVBoxLayout*& childLayout;
    QWidget*& headWidget;
    QLabel*& nameLabel;
    My_button_Style_B*& foldButton;
    QWidget*& childContainer;
};

// Builds the row's parts and layout: the head in the middle column of row 0 with the arrow (not clickable
// itself, closed) in its column 1, at least 30 pixels wide, the name in column 2 and at least 5 pixels in
// column 3; the hidden child container in row 2. The row gets the look's fixed height.
void Build(QWidget* row, const Look& look, const Fields& parts);

// Makes the rows of the children in order, top-aligned in the child layout, and lists each under the
// mutex; returns how many there are.
int AddChildRows(QVBoxLayout* childLayout, const QList<MenuItemDataModel*>& children,
                 const std::function<QWidget*(MenuItemDataModel*)>& makeRow, QList<QWidget*>& rows,
                 QMutex& rowsMutex);

} // namespace CategoryTreeRowParts
