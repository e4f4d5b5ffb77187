#pragma once

#include <QWidget>

class MenuItemDataModel;
class QGridLayout;
class QLabel;
class SideBar_ViewTable;

// The category tree of one model page as a foldable list of up to three levels; a click on a category is
// reported with the menu's page id. The tree is the root category of the page's data filter: the menu only
// points into it, so it reloads whenever the filters are refreshed and never keeps nodes across a refresh.
//
// The copy that follows the current page shows the current page's tree but keeps reporting its own id.
class SideBarFilterMenu : public QWidget {
    Q_OBJECT
public:
    SideBarFilterMenu(int pageId, QWidget* parent, bool followCurrentPage);

    // The rows are rebuilt from the tree after a load on a worker thread. The shell calls it by name.
    Q_INVOKABLE void ReloadAsync();
    // Also the table's: the next reload uses it.
    void SetPageId(int pageId);
    SideBar_ViewTable* GetTable() const { return table; }

signals:
    void signal_side_bar_filter_menu_item_clicked(int pageId, int id, MenuItemDataModel* node);

private:
    QGridLayout* layout = nullptr;
    SideBar_ViewTable* table = nullptr;
    QLabel* line = nullptr;
    QWidget* parentWidget = nullptr;
    bool followCurrentPage = false;
    int pageId = 0;
};
