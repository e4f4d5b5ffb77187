#pragma once

#include <QMap>
#include <QPair>
#include <QString>
#include <QWidget>

// The filter bar over a model page's list. It filters nothing itself: its choices go to the page manager,
// which calls these operations back after a page switch, a category click or the local toggle. The bar is
// made by its page's browse frame with the page id and has no Qt parent until the frame lays it out.
class IF_Ui_FilterBar : public QWidget {
    Q_OBJECT
public:
    explicit IF_Ui_FilterBar(QWidget* parent = nullptr) : QWidget(parent) {}

    // Builds the bar; called once from the derived constructor.
    virtual void InitThisUI() = 0;
    // Every attribute menu shows its own title again.
    virtual void ResetMenuTitles() = 0;
    // One menu per attribute group of the page's current category.
    virtual void ReloadFilterMenus() = 0;
    // Generic: nothing. Interior: the first sort key is selected again.
    virtual void ResetSortOrder() = 0;
    // True while the attributes of the last reload of the menus are on their way.
    bool FilterMenusUnderWay() const { return m_menusShown != m_menuRequests; }

public slots:
    // Shows a chosen value on the menu of that index (1 to 4 the attribute menus, 0 the Interior fee menu).
    virtual void Slot_Set_FilterMenu(int menuIndex, QString valueName) = 0;
    virtual void Slot_Set_count_txt(int count) = 0;
    virtual void Slot_Refresh_FilterMenuList(int index) = 0;
    void Slot_Refresh_FilterMenuList() { Slot_Refresh_FilterMenuList(0); }

protected:
    // Asks for the attribute groups of the page's category in the background: the menus show them when they
    // come (ShowFilterMenus), unless a later ask has been made meanwhile.
    void AskForFilterMenus(int pageId);
    virtual void ShowFilterMenus(int count, const QMap<int, QPair<int, QString>>& groups) = 0;

private:
    int m_menuRequests = 0; // filter-menu reloads asked for so far
    int m_menusShown = 0;   // the last of them whose attributes the menus show
};
