/*
 * Supplies the page bar and the tile table that the base list works with, keeps the bar along the
 * bottom edge and has the page recounted once a tile's download is removed.
 */
#include "IntBrowseModeSmall.h"
#include "IntBrowseModeSmall_ViewTable.h"
#include "IntSelectPagesBar.h"
#include "InteriorResources.h"
#include "UiDriverManager.h"

namespace {
constexpr int kPagesBarHeight = 38;
}

IntBrowseModeSmall::IntBrowseModeSmall(QWidget* parent, int pageId) : IF_BrowseModeSmall(parent, pageId) {
    InitInteriorImages();
    setObjectName(QStringLiteral("IntBrowseModeSmall"));
    InitThisUI();
}

IF_SelectPagesBar* IntBrowseModeSmall::CreatePagesBar() {
    auto* bar = new IntSelectPagesBar(pageId, 3, this);
    bar->setGeometry(1, 740, 765, kPagesBarHeight);
    return bar;
}

IF_BrowseModeSmall_ViewTable* IntBrowseModeSmall::CreateViewTable() {
    return new IntBrowseModeSmall_ViewTable(this, pageId);
}

void IntBrowseModeSmall::PlacePagesBar() {
    // With the bar 38 high, a list of 800 by 778 puts it at y 740 and 790 wide, ending flush with
    // the lower edge.
    pager->setGeometry(0, height() - pager->height(), width() - 10, kPagesBarHeight);
}

void IntBrowseModeSmall::slot_item_remove_load(int) {
    // The list again, and its count with it: the header counts what the page lists.
    UiDriverManager::Instance()->RecountPageItems(pageId);
}
