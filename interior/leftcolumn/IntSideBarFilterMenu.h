#pragma once

#include <QWidget>

class IntSideBar_ViewTable;
class MenuItemDataModel;
class QGridLayout;
class QLabel;

// The Interior category tree of the left column: the current model page's categories in up to three levels,
// opened and closed in place; every choice is reported with the menu's page id and the chosen entry.
//
// The menu rebuilds itself, folded and unmarked, whenever the page manager switches to a model page
// (Signal_Refresh_MiniMainMiddle_SideBarFilterMenu); its owner connects only the choice, queued, to
// UiDriverManager::Slot_SideBarFilterMenuClick. A row of a tree that the filter has replaced since (a
// sign-out and sign-in) chooses nothing: the menu rebuilds from the current tree instead.
class IntSideBarFilterMenu : public QWidget {
    Q_OBJECT
public:
    // The left column makes it with page id 301, following the current page.
    IntSideBarFilterMenu(int pageId, QWidget* parent, bool followCurrentPage);

    // The page id of the next reload (the list's too).
    void SetPageId(int pageId);
    IntSideBar_ViewTable* GetList() const { return list; }

signals:
    void signal_side_bar_filter_menu_item_clicked(int pageId, int id, MenuItemDataModel* entry);

public slots:
    // Reloads the rows from the tree of the page on a worker, then rebuilds them on the GUI thread.
    void RefreshCategoryMenu();

private:
    void InitThisUI();

    QGridLayout* layout = nullptr;
    IntSideBar_ViewTable* list = nullptr;
    QLabel* separator = nullptr;
    QWidget* parentWidget = nullptr;
    bool followCurrentPage = false;
    int pageId = 0;
};
