#include "FilterListMenu.h"
#include "ListMenu_ViewTable.h"
#include "ShopItemFilterMenu.h"

#include "FilterMenuLayouts.h"

#include <QGridLayout>
#include <QVBoxLayout>

FilterListMenu::FilterListMenu(int pageId, ShopItemFilterMenu* menu, int menuIndex)
    : QWidget(menu, Qt::Popup), menu(menu), menuIndex(menuIndex), pageId(pageId) {
    inner = new QWidget(this);
    inner->setObjectName(QStringLiteral("listInner"));
    inner->setFixedSize(224, 394);
    inner->setStyleSheet(
        QStringLiteral("QWidget{background:white;border: 0px solid black; border-radius: 5px;}"));

    table = new ListMenu_ViewTable(pageId, menuIndex);
    table->setObjectName(QStringLiteral("valuesTable"));

    box = LayPopupFrame(this, QSize(230, 400), QColor(92, 180, 217), inner, &grid);
    box->addWidget(table);
}

void FilterListMenu::SetGroupId(int id) {
    groupId = id;
    table->SetGroupId(id);
}

void FilterListMenu::Reload() {
    table->ReloadAsync(0);
}
