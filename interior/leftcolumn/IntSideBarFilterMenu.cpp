/*
 * Wraps the category tree's list and passes signals through: a choice in the list goes out as the
 * menu's own signal, and the page manager's refresh signal comes in as a reload of the list. Rows
 * and entry lookups are the list's work; this widget keeps no tree data.
 */
#include "IntSideBarFilterMenu.h"
#include "IntSideBar_ViewTable.h"
#include "MenuItemDataModel.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QLabel>

IntSideBarFilterMenu::IntSideBarFilterMenu(int pageId, QWidget* parent, bool followCurrentPage)
    : QWidget(parent), parentWidget(parent), followCurrentPage(followCurrentPage), pageId(pageId) {
    setObjectName(QStringLiteral("IntSideBarFilterMenu"));
    // The page manager takes the choice queued.
    qRegisterMetaType<MenuItemDataModel*>();
    InitThisUI();
}

void IntSideBarFilterMenu::InitThisUI() {
    setFixedWidth(276);
    // Made without a parent: adding it to the layout installed on this widget makes it a child
    // here, as with the separator.
    list = new IntSideBar_ViewTable(pageId, followCurrentPage);
    list->setObjectName(QStringLiteral("treeList"));
    separator = new QLabel;
    separator->setObjectName(QStringLiteral("treeSeparator"));
    separator->setFixedWidth(1);
    separator->setStyleSheet(QStringLiteral("border:1px solid rgb(204,204,204);"));
    separator->hide();

    layout = new QGridLayout(this);
    ZeroGridLayoutSpacing(layout);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 0);
    layout->addWidget(list, 0, 0);
    layout->addWidget(separator, 0, 1);

    connect(list, &IntSideBar_ViewTable::signal_my_item_clicked, this,
            &IntSideBarFilterMenu::signal_side_bar_filter_menu_item_clicked);
    // A switch to a model page brings that page's tree.
    connect(UiDriverManager::Instance(), &UiDriverManager::Signal_Refresh_MiniMainMiddle_SideBarFilterMenu, this,
            &IntSideBarFilterMenu::RefreshCategoryMenu);
}

void IntSideBarFilterMenu::RefreshCategoryMenu() {
    list->ReloadAsync(0);
}

void IntSideBarFilterMenu::SetPageId(int id) {
    // Reloads nothing. Rows already made keep reporting the id they were built with, and while the
    // list follows the current page this id does not choose the tree.
    pageId = id;
    list->SetPageId(id);
}
