#include "SelectPagesBar.h"
#include "SelectPagesBar_Item.h"

SelectPagesBar::SelectPagesBar(int id, int groupSize, QWidget* parent)
    : IF_SelectPagesBar(id, groupSize, parent) {
    InitThisUI();
}

IF_SelectPagesBar_Item* SelectPagesBar::CreateItem() {
    auto* item = new SelectPagesBar_Item(this);
    item->Build();
    return item;
}
