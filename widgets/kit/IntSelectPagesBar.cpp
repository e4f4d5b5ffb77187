/*
 * Builds a page bar whose cells are IntSelectPagesBar_Item objects and whose single style sheet
 * draws them all. Cells differ only by their labels' "look" property, 0 to 3, which selects one of
 * the rules below.
 */
#include "IntSelectPagesBar.h"
#include "IntSelectPagesBar_Item.h"
#include "UiHelpers.h"

IntSelectPagesBar::IntSelectPagesBar(int id, int groupSize, QWidget* parent)
    : IF_SelectPagesBar(id, groupSize, parent) {
    InitWidgetImages();
    // Set before the cells are made, so that they are polished once, when first shown.
    setStyleSheet(QStringLiteral(
        ".QLabel#textLabel[look=\"0\"]{background:transparent;color:rgb(205,205,205);font:12px;}"
        ".QLabel#textLabel[look=\"1\"]{background:transparent;color:rgb(104,58,24);font:12px;}"
        ".QLabel#textLabel[look=\"2\"]{background:transparent;color:rgb(229,126,34);font:12px;}"
        ".QLabel#textLabel[look=\"3\"]{background-image:url(:images/kiv_interior/main/select_page_ellipsis.png);}"
        ".QLabel#borderLabel[look=\"0\"]{background:transparent;border:0px solid transparent;}"
        ".QLabel#borderLabel[look=\"1\"]{background: rgb(229,126,34);border:0px solid transparent;"
        "border-radius:0px;}"
        ".QLabel#borderLabel[look=\"2\"]{background:transparent;border:0px solid transparent;}"));
    // Called here and not from the base constructor, where a virtual call could not yet reach this
    // class's CreateItem.
    InitThisUI();
    SetBackgroundImage(this, QStringLiteral(":images/kiv_interior/main/bg_select_page_bar.png"), 0, false);
}

// Build makes the labels that SetNumber and ApplyStyle write to, so a cell leaves here already
// built.
IF_SelectPagesBar_Item* IntSelectPagesBar::CreateItem() {
    auto* item = new IntSelectPagesBar_Item(this);
    item->Build();
    return item;
}
