/*
 * Fills the bar with the page's chosen category followed by its children, and sizes the list from
 * the length of their names. LoadData has nothing to fetch and only triggers the reload signal;
 * RebuildRows then asks the manager for the category, creates the rows and tells the bar whether
 * arrows are needed. Row clicks go straight to the manager.
 */
#include "HorizontalBar_ViewTable.h"

#include "HorizontalBar_ViewTable_RowItem.h"
#include "MenuItemDataModel.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"

#include <QHBoxLayout>
#include <QMutexLocker>

namespace {
// Has to agree with the width up to which the bar refuses to scroll.
const int kMinimumWidth = 780;
const int kPixelsPerCharacter = 20;
const int kRowStretch = 32;
} // namespace

HorizontalBar_ViewTable::HorizontalBar_ViewTable(QWidget* parent, int pageId, int spare)
    : FatherTable_H_FastReload(parent, 0), spare(spare), pageId(pageId) {
    SetBackgroundImage(this, QString(), 0, false);
    SetBackgroundImage(contentWidget, QString(), 0, false);
    SetBackgroundImage(fillerWidget, QString(), 0, false);
}

void HorizontalBar_ViewTable::LoadData(int) {
    EmitReload();
}

void HorizontalBar_ViewTable::RebuildRows() {
    // Undoes the width of an earlier, longer line, which the early return below would otherwise
    // keep.
    setFixedWidth(kMinimumWidth);
    ClearRows();
    UiDriverManager* manager = UiDriverManager::Instance();
    MenuItemDataModel* entry = manager->GetPageArgs(pageId);
    if (!entry || entry->GetChildCount() == 0 || entry->GetLevel() < 2) {
        rowsLayout->addWidget(fillerWidget, kRowStretch);
        emit signal_is_show_move_button(false);
        return;
    }

    auto addRow = [this, manager](MenuItemDataModel* node, int stretch, Qt::Alignment alignment, int flag) {
        auto* row = new HorizontalBar_ViewTable_RowItem(pageId, this);
        row->setObjectName(QStringLiteral("barRow_%1").arg(node->GetId()));
        rowsLayout->addWidget(row, stretch, alignment);
        row->SetItem(node->GetId(), node, flag);
        {
            QMutexLocker lock(&rowsMutex);
            rows.push_back(row);
        }
        // Rows are new at each rebuild, so each gets exactly one connection, and Qt removes it
        // with the row.
        connect(row, &HorizontalBar_ViewTable_RowItem::signal_this_clicked, manager,
                &UiDriverManager::Slot_ThirdCtgMenuClick);
    };

    addRow(entry, 0, Qt::AlignTop, 0);
    int characters = 0;
    {
        // addRow takes rowsMutex while this lock is held; code needing both must lock in the same
        // order.
        QMutexLocker lock(&buildMutex);
        for (MenuItemDataModel* child : entry->GetChildren()) {
            addRow(child, kRowStretch, {}, 1);
            characters += child->GetName().length();
        }
    }
    rowsLayout->addWidget(fillerWidget, kRowStretch);

    // The first entry's text does not count.
    const int wanted = characters * kPixelsPerCharacter;
    // 45 characters give 900 pixels and arrows; 39 give exactly 780, which still fits.
    if (wanted > kMinimumWidth) {
        setFixedWidth(wanted);
        emit signal_is_show_move_button(true);
    } else {
        emit signal_is_show_move_button(false);
    }
}
