/*
 * Supplies the look and the cells of a page bar, while the work of laying the bar out is started
 * through the inherited InitThisUI.
 */
#include "SelectPagesBar.h"
#include "SelectPagesBar_Item.h"

SelectPagesBar::SelectPagesBar(int id, int groupSize, QWidget* parent)
    : IF_SelectPagesBar(id, groupSize, parent) {
    // Set before the cells are made, so that they are polished once, when first shown.
    setStyleSheet(QStringLiteral(
        ".QLabel#textLabel[look=\"0\"]{color:rgb(88,88,88)}"
        ".QLabel#textLabel[look=\"2\"]{color:rgb(22,22,22);}"
        ".QLabel#borderLabel[look=\"0\"]{border:0px;}"
        ".QLabel#borderLabel[look=\"2\"]{border:1px solid rgb(88,88,88);}"
        ".QLabel#borderLabel[look=\"1\"]{background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1,"
        "stop: 0.2 rgba(88,88,88,200),stop: 1 rgba(255,255,255,1));\t\t\t\t\t\tborder:1px solid white;"
        "border-radius: 3px;}"));
    // Called from this constructor, since a virtual call made while the base is still being
    // constructed would not reach the CreateItem below.
    InitThisUI();
}

IF_SelectPagesBar_Item* SelectPagesBar::CreateItem() {
    auto* item = new SelectPagesBar_Item(this);
    // Build comes before the cell is handed out, because SetNumber and ApplyStyle write to labels
    // that it makes.
    item->Build();
    return item;
}
