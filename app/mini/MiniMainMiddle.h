#pragma once

#include "IF_MiniMainMiddle.h"

class MiniMainMenu;
class MiniMainMyCollectionsMenu;
class MiniMainTasksListView;
class My_button;
class QGridLayout;

// The middle part of the Generic mini column (page 602): the main menu of twelve buttons, or one of its
// sub-pages (the catalogue category list, the user's own categories, the project list, the collections menu).
// The side menus and the tag list come from the browse library's makers.
class MiniMainMiddle : public IF_MiniMainMiddle {
    Q_OBJECT
public:
    explicit MiniMainMiddle(QWidget* parent);

    void ShowMainMenu(bool showMenu) override;
    void ShowSubPage(int code) override;
    void changebuttonselect(int id) override;
    void RefreshSideMenu() override;
    void RefreshTasks(bool reload) override;
    void RefreshCollectionsMenu() override;

    MiniMainMenu* GetMainMenu() const { return m_mainMenu; }
    QWidget* GetCategoryListHost() const { return m_categoryHost; }
    MiniMainTasksListView* GetTasksList() const { return m_tasksList; }
    QWidget* GetMyCategoriesHost() const { return m_myCategoriesHost; }
    QWidget* GetCollectionsHost() const { return m_collectionsHost; }
    MiniMainMyCollectionsMenu* GetCollectionsMenu() const { return m_collectionsMenu; }
    QWidget* GetTagsList() const { return m_tagsList; }

public slots:
    void slot_btn_tab_clicked(int id);
    void slot_btn_back_to_main_menu_clicked() override;
    void slot_mbtn_reload_my_item_menu_clicked();
    void slot_mbtn_my_collections_menu_clicked(int, int code);
    void slot_mbtn_my_collections_tag_clicked(int, int tagId);
    void slot_show_to_no_album() override;
    void slot_refresh_ctg_menu() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void InitThisUI();
    // The sub-pages the middle part switches between.
    QList<QWidget*> SubPages() const;

    QGridLayout* m_grid = nullptr;
    QGridLayout* m_categoryGrid = nullptr;
    QGridLayout* m_myCategoriesGrid = nullptr;
    MiniMainMenu* m_mainMenu = nullptr;
    QWidget* m_categoryHost = nullptr;
    My_button* m_categoryBackButton = nullptr;
    QWidget* m_categoryLine = nullptr;
    QWidget* m_categoryMenu = nullptr;
    MiniMainTasksListView* m_tasksList = nullptr;
    QWidget* m_myCategoriesHost = nullptr;
    QWidget* m_myCategoriesMenu = nullptr;
    My_button* m_myCategoriesRefresh = nullptr;
    QWidget* m_collectionsHost = nullptr;
    MiniMainMyCollectionsMenu* m_collectionsMenu = nullptr;
    QWidget* m_tagsList = nullptr;
};
