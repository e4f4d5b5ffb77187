#include "FilterListMenu.h"
#include "ListMenu_ViewTable.h"
#include "ShopItemFilterMenu.h"

#include "UiHelpers.h"

#include <QGridLayout>
#include <QVBoxLayout>

FilterListMenu::FilterListMenu(int pageId, ShopItemFilterMenu* menu, int menuIndex)
    : QWidget(menu, Qt::Popup), menu(menu), menuIndex(menuIndex), pageId(pageId) {
    setFixedSize(230, 400);
    SetBackgroundColor(this, 92, 180, 217, 0);
    SetRoundedMask(this, 3);

    inner = new QWidget(this);
    inner->setObjectName(QStringLiteral("listInner"));
    inner->setFixedSize(224, 394);
    inner->setStyleSheet(
        QStringLiteral("QWidget{background:white;border: 0px solid black; border-radius: 5px;}"));

    table = new ListMenu_ViewTable(pageId, menuIndex);
    table->setObjectName(QStringLiteral("valuesTable"));

    grid = new QGridLayout(this);
    ZeroGridLayoutSpacing(grid);
    grid->addWidget(inner, 0, 0, Qt::AlignCenter);
    box = new QVBoxLayout(inner);
    ZeroBoxLayoutSpacing(box);
    box->addWidget(table);
}

void FilterListMenu::SetGroupId(int id) {
    groupId = id;
    table->SetGroupId(id);
}

void FilterListMenu::Reload() {
    table->ReloadAsync(0);
}
