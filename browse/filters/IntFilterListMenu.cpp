#include "IntFilterListMenu.h"
#include "IntListMenu_ViewTable.h"
#include "IntShopItemFilterMenu.h"

#include "FilterMenuLayouts.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QVBoxLayout>

IntFilterListMenu::IntFilterListMenu(int pageId, IntShopItemFilterMenu* menu, int menuIndex)
    : QWidget(menu, Qt::Popup), menu(menu), menuIndex(menuIndex), pageId(pageId) {
    inner = new QWidget(this);
    inner->setObjectName(QStringLiteral("listInner"));
    inner->setFixedSize(77, 394);

    table = new IntListMenu_ViewTable(pageId, menuIndex, menu);
    table->setObjectName(QStringLiteral("valuesTable"));

    box = LayPopupFrame(this, QSize(77, 400), QColor(29, 40, 51), inner, &grid);
    box->addWidget(table);

    connect(table, &IntListMenu_ViewTable::signal_item_count_changed, this,
            &IntFilterListMenu::slot_item_count_changed);
}

void IntFilterListMenu::SetGroupId(int id) {
    groupId = id;
    table->SetGroupId(id);
}

void IntFilterListMenu::Reload() {
    table->ReloadAsync(0);
}

void IntFilterListMenu::SetFeeEntries(const MyUiDropChooser::Entries& entries) {
    table->ReloadFeeRows(entries);
}

void IntFilterListMenu::slot_item_count_changed(int count) {
    setFixedSize(77, 22 * count + 3);
    inner->setFixedSize(77, 22 * count);
    SetRoundedMask(this, 3);
}
