/*
 * Fills in the shared list's hooks: the set-up run from the constructor calls back here for the
 * table and the page bar, and each later resize places the bar again.
 */
#include "BrowseModeSmall.h"
#include "BrowseModeSmall_ViewTable.h"
#include "SelectPagesBar.h"
#include "UiHelpers.h"

namespace {
constexpr int kPagesBarHeight = 30;
}

BrowseModeSmall::BrowseModeSmall(QWidget* parent, int pageId) : IF_BrowseModeSmall(parent, pageId) {
    setObjectName(QStringLiteral("BrowseModeSmall"));
    // Not for the base constructor, where a call to the create hooks would not reach these
    // overrides.
    InitThisUI();
    SetBackgroundColor(this, 255, 255, 255, 0);
}

IF_SelectPagesBar* BrowseModeSmall::CreatePagesBar() {
    auto* bar = new SelectPagesBar(pageId, 3, this);
    bar->setGeometry(12, 555, 765, kPagesBarHeight);
    return bar;
}

IF_BrowseModeSmall_ViewTable* BrowseModeSmall::CreateViewTable() {
    return new BrowseModeSmall_ViewTable(this, pageId);
}

void BrowseModeSmall::PlacePagesBar() {
    pager->setGeometry(12, height() - pager->height(), width() - 50, kPagesBarHeight);
}
