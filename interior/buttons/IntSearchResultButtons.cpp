/*
 * Builds a row of three result-type tabs and keeps one of them chosen. Clicks and SetCurrentType
 * both end in the tabs' own selected flags, the only record of the choice. After construction no
 * tab is chosen until one of the two runs.
 */
#include "IntSearchResultButtons.h"
#include "IntIndexCollectionButton.h"
#include "UiHelpers.h"

#include <QGridLayout>

namespace {
constexpr int kGap = 20;
} // namespace

IntSearchResultButtons::IntSearchResultButtons(QWidget* parent) : QWidget(parent) {
    typeNames = {{1, QStringLiteral("精 选 集")}, {2, QStringLiteral("模 型")}, {3, QStringLiteral("贴 图")}};
    SetBackgroundImage(this, QString(), 0, false);
    grid = new QGridLayout(this);
    ZeroGridLayoutSpacing(grid);
    // Columns 1, 3 and 5 hold the tabs, 2 and 4 the gaps, and column 6 takes the spare width.
    for (int column = 0; column <= 6; ++column)
        grid->setColumnStretch(column, column == 6 ? 1 : 0);
    grid->setColumnMinimumWidth(2, kGap);
    grid->setColumnMinimumWidth(4, kGap);
    // Counts positions from 0 while the map runs in key order, so types 1, 2 and 3 land in columns
    // 1, 3 and 5.
    int k = 0;
    for (auto it = typeNames.constBegin(); it != typeNames.constEnd(); ++it, ++k) {
        auto* tab = new IntIndexCollectionButton(this, 52, 26);
        tab->setObjectName(QStringLiteral("typeTab%1").arg(it.key()));
        tab->SetIdAndText(it.key(), it.value());
        tab->SetId(it.key());
        connect(tab, &Clickable_QLabel::Iclicked, this, &IntSearchResultButtons::Slot_item_clicked);
        tabs.insert(it.key(), tab);
        grid->addWidget(tab, 0, 2 * k + 1);
    }
}

void IntSearchResultButtons::SetCurrentType(int type, bool lockOthers) {
    // The only branch that unlocks every tab, undoing an earlier lockOthers.
    if (type == 0) {
        for (auto it = tabs.constBegin(); it != tabs.constEnd(); ++it) {
            it.value()->SetClickable(true);
            it.value()->SetSelected(it.key() == 1);
        }
        return;
    }
    for (auto it = tabs.constBegin(); it != tabs.constEnd(); ++it) {
        if (it.key() == type) {
            it.value()->SetClickable(true);
            it.value()->SetSelected(true);
            continue;
        }
        // Without lockOthers the others keep their clickable state, so a tab locked earlier stays
        // locked.
        if (lockOthers)
            it.value()->SetClickable(false);
        it.value()->SetSelected(false);
    }
}

void IntSearchResultButtons::SetTypeHidden(int type, bool hide) {
    IntIndexCollectionButton* tab = tabs.value(type);
    // An unknown type has no tab, and value() gives null for it.
    if (type == 0 || !tab)
        return;
    tab->setHidden(hide);
    // The gap after type 1 is column 2 and after type 2 column 4; type 3 is last and has none.
    if (type == 1 || type == 2)
        grid->setColumnMinimumWidth(2 * type, hide ? 0 : kGap);
}

void IntSearchResultButtons::Slot_item_clicked(int type) {
    // Only the selection moves; captions keep their brightness, since that shows here whether a
    // tab is clickable.
    for (auto it = tabs.constBegin(); it != tabs.constEnd(); ++it)
        it.value()->SetSelected(it.key() == type);
    emit Signal_item_clicked(type);
}
