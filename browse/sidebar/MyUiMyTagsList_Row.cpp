/*
 * A leaf row without a table that owns the node it shows and sends its list index where the base
 * row sends the page id.
 */
#include "MyUiMyTagsList_Row.h"
#include "MenuItemDataModel.h"

MyUiMyTagsList_Row::MyUiMyTagsList_Row(QWidget* parent)
    : SideBar_ViewTable_RowItem_Son(nullptr, 0, 15, parent) {}

MyUiMyTagsList_Row::~MyUiMyTagsList_Row() {
    delete node;
}

void MyUiMyTagsList_Row::SetTag(int index, MenuItemDataModel* tagNode) {
    // Passing the node already held must not free it.
    if (node != tagNode)
        delete node;
    SetItemData(index, tagNode);
    setObjectName(QStringLiteral("tagRow_%1").arg(index));
}

void MyUiMyTagsList_Row::slot_this_clicked() {
    emit signal_this_clicked(id, node ? node->GetId() : 0, node);
}
