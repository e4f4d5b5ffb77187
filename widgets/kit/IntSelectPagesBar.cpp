#include "IntSelectPagesBar.h"
#include "IntSelectPagesBar_Item.h"
#include "UiHelpers.h"

IntSelectPagesBar::IntSelectPagesBar(int id, int groupSize, QWidget* parent)
    : IF_SelectPagesBar(id, groupSize, parent) {
    InitWidgetImages();
    InitThisUI();
    SetBackgroundImage(this, QStringLiteral(":images/kiv_interior/main/bg_select_page_bar.png"), 0, false);
}

IF_SelectPagesBar_Item* IntSelectPagesBar::CreateItem() {
    auto* item = new IntSelectPagesBar_Item(this);
    item->Build();
    return item;
}
