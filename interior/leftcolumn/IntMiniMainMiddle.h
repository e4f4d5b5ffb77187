#pragma once

#include "IF_MiniMainMiddle.h"

#include <QPixmap>

class IntMiniMainMenu;
class IntMiniMainMineMenu;
class IntSideBarFilterMenu;
class My_button;
class QGridLayout;

// The middle of the Interior left column (page 602), 280 pixels wide. It shows one of three things: the
// icon menu of the model pages and other destinations (which icons depends on the login source and on the
// user owning an enterprise account, both read when it is built), the category tree of the current model
// page under a back button, or the mine menu of the "我的素材" tab. Its choices switch the main page
// through the page manager.
class IntMiniMainMiddle : public IF_MiniMainMiddle {
    Q_OBJECT
public:
    explicit IntMiniMainMiddle(QWidget* parent);

    // Sub-page 1, then the icon menu (true) or the category panel (false).
    void ShowMainMenu(bool showMenu) override;
    // 1: the icon menu; 2: the mine menu, with the sales hint asked for again; anything else: nothing.
    void ShowSubPage(int tab) override;
    // The destination of an icon or a mine row: a model page, a mine page, the forum board in the browser
    // (397), the news window (7) or the team management popup (380).
    void changebuttonselect(int id) override;
    // The Generic edition's side-menu, task-list and album-menu refreshes: nothing here.
    void RefreshSideMenu() override;
    void RefreshTasks(bool reload) override;
    void RefreshCollectionsMenu() override;

    IntMiniMainMenu* GetIconMenu() const { return m_iconMenu; }
    QWidget* GetCategoryPanel() const { return m_categoryPanel; }
    IntSideBarFilterMenu* GetCategoryTree() const { return m_categoryTree; }
    IntMiniMainMineMenu* GetMineMenu() const { return m_mineMenu; }
    My_button* GetBackButton() const { return m_backButton; }

public slots:
    void slot_btn_back_to_main_menu_clicked() override;
    void slot_show_to_no_album() override;
    void slot_refresh_ctg_menu() override;
    void slot_btn_tab_clicked(int id);
    void slot_mini_top_main_menu_changed(int tab);
    void slot_mbtn_reload_my_item_menu_clicked();
    void slot_mbtn_my_collections_menu_clicked(int, int);
    void slot_mbtn_my_collections_tag_clicked(int, int);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void InitThisUI();

    QGridLayout* m_grid = nullptr;
    QGridLayout* m_panelGrid = nullptr;
    IntMiniMainMenu* m_iconMenu = nullptr;
    QWidget* m_categoryPanel = nullptr;
    My_button* m_backButton = nullptr;
    QWidget* m_panelLine = nullptr;
    IntSideBarFilterMenu* m_categoryTree = nullptr;
    IntMiniMainMineMenu* m_mineMenu = nullptr;
    QPixmap m_background;
};
