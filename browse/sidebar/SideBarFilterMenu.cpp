/*
 * Wraps the category table in a fixed-width widget and forwards its clicks as the menu's own
 * signal. The driver manager's refresh signal and direct calls both go through ReloadAsync, which
 * leaves the work to the table.
 */
#include "SideBarFilterMenu.h"
#include "MenuItemDataModel.h"
#include "SideBar_ViewTable.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QLabel>

SideBarFilterMenu::SideBarFilterMenu(int pageId, QWidget* parent, bool followCurrentPage)
    : QWidget(parent), parentWidget(parent), followCurrentPage(followCurrentPage), pageId(pageId) {
    setObjectName(QStringLiteral("SideBarFilterMenu"));
    // The page manager takes the click queued.
    qRegisterMetaType<MenuItemDataModel*>();
    setFixedWidth(276);

    table = new SideBar_ViewTable(pageId, followCurrentPage);
    table->setObjectName(QStringLiteral("sideBarTable"));

    line = new QLabel;
    line->setObjectName(QStringLiteral("sideBarLine"));
    line->setFixedWidth(1);
    line->setStyleSheet(QStringLiteral("border:1px solid rgb(204,204,204);"));
    // A hidden widget takes no space in a grid layout, so the table has the whole width until the
    // line is shown.
    line->hide();

    layout = new QGridLayout(this);
    ZeroGridLayoutSpacing(layout);
    layout->addWidget(table, 0, 0);
    layout->addWidget(line, 0, 1);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 0);

    connect(table, &SideBar_ViewTable::signal_my_item_clicked, this,
            &SideBarFilterMenu::signal_side_bar_filter_menu_item_clicked);
    // A filter refresh replaces the tree the rows point into.
    connect(UiDriverManager::Instance(), &UiDriverManager::Signal_Refresh_MiniMainMiddle_SideBarFilterMenu,
            this, &SideBarFilterMenu::ReloadAsync);
}

void SideBarFilterMenu::ReloadAsync() {
    table->ReloadAsync(0);
}

void SideBarFilterMenu::SetPageId(int id) {
    // First-level rows already made keep the page id they were built with; those made later report
    // the new one.
    pageId = id;
    table->SetPageId(id);
}
