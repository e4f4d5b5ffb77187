/*
 * Shows a horizontal list through a narrower window and scrolls it by moving the list itself. The
 * list's x is the only scroll state: 0 at the left end, negative once scrolled. Reload starts the
 * list's load; after rebuilding, the list signals whether it is wide enough to scroll, and that
 * shows or hides both arrows.
 */
#include "HorizontalBarFilterMenu.h"

#include "HorizontalBar_ViewTable.h"
#include "My_button.h"
#include "RetiredResources.h"
#include "UiHelpers.h"

#include <QGridLayout>

#include <algorithm>

namespace {
// The list's width up to which it fits the window and does not move.
const int kFitWidth = 780;
const int kStep = 30;
} // namespace

HorizontalBarFilterMenu::HorizontalBarFilterMenu(int pageId, QWidget* parent, int spare)
    : QWidget(parent), parentWidget(parent), spare(spare), pageId(pageId) {
    InitThisUI();
}

void HorizontalBarFilterMenu::InitThisUI() {
    InitRetiredImages();
    setFixedHeight(33);
    viewport = new QWidget;
    viewport->setObjectName(QStringLiteral("viewport"));
    viewport->setFixedWidth(770);
    // A child of the viewport, which therefore clips whatever part of the list lies outside it.
    list = new HorizontalBar_ViewTable(viewport, pageId, spare);
    list->setObjectName(QStringLiteral("list"));
    // The list sits outside any layout; its rows are as high as the bar.
    list->setFixedHeight(33);

    leftArrow = new My_button(2);
    leftArrow->setObjectName(QStringLiteral("leftArrow"));
    leftArrow->SetImageFile(QStringLiteral(":/images/kiv/main/bg_side_filter_to_left.png"));
    rightArrow = new My_button(2);
    rightArrow->setObjectName(QStringLiteral("rightArrow"));
    rightArrow->SetImageFile(QStringLiteral(":/images/kiv/main/bg_side_filter_to_right.png"));

    layout = new QGridLayout(this);
    ZeroGridLayoutSpacing(layout);
    layout->setColumnStretch(0, 0);
    layout->setColumnMinimumWidth(0, 36);
    layout->addWidget(leftArrow, 0, 0, Qt::AlignCenter);
    layout->setColumnStretch(1, 1);
    layout->addWidget(viewport, 0, 1);
    layout->setColumnStretch(2, 0);
    layout->setColumnMinimumWidth(2, 36);
    layout->addWidget(rightArrow, 0, 2, Qt::AlignCenter);

    list->move(0, 0);

    connect(leftArrow, &My_button::clicked, this, &HorizontalBarFilterMenu::slot_click_btn_to_left);
    connect(rightArrow, &My_button::clicked, this, &HorizontalBarFilterMenu::slot_click_btn_to_right);
    connect(list, &HorizontalBar_ViewTable::signal_is_show_move_button, this,
            &HorizontalBarFilterMenu::slot_show_move_button);
    // Both stay hidden until a rebuild of the list asks for them.
    leftArrow->hide();
    rightArrow->hide();
}

void HorizontalBarFilterMenu::Reload() {
    list->ReloadAsync(0);
}

void HorizontalBarFilterMenu::slot_click_btn_to_left() {
    const int x = list->x();
    if (list->width() <= kFitWidth || x == 0)
        return;
    // x is negative here, so -x is the distance left to the start: from -20 the list moves 20
    // pixels to 0, not a whole step.
    list->move(x + std::min(-x, kStep), list->y());
}

void HorizontalBarFilterMenu::slot_click_btn_to_right() {
    const int x = list->x();
    // The part of the list still beyond the right limit. A list 840 wide at x 0 gives 60, so two
    // clicks move it to -30 and -60; then the value is 0 and further clicks do nothing.
    const int hidden = x + list->width() - kFitWidth;
    if (list->width() <= kFitWidth || hidden == 0)
        return;
    list->move(x - std::min(hidden, kStep), list->y());
}

void HorizontalBarFilterMenu::slot_show_move_button(bool show) {
    leftArrow->setVisible(show);
    rightArrow->setVisible(show);
}
