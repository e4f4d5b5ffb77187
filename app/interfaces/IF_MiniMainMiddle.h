#pragma once

#include <QWidget>

// The middle part of the mini column (page 602): the main category menu and its sub-pages (own categories,
// projects, albums). Both editions implement it.
class IF_MiniMainMiddle : public QWidget {
    Q_OBJECT
public:
    explicit IF_MiniMainMiddle(QWidget* parent = nullptr) : QWidget(parent) {}

    // The main menu (true) or the category list (false), after every sub-page is hidden.
    virtual void ShowMainMenu(bool showMenu) = 0;
    // 1000003 own categories, 1000005 projects, 1000006 albums, 1000000 none.
    virtual void ShowSubPage(int code) = 0;
    virtual void changebuttonselect(int id) = 0;
    // Reloads the menu of the user's own model categories.
    virtual void RefreshSideMenu() = 0;
    // Redraws the project list, fetching it again when reload is set.
    virtual void RefreshTasks(bool reload) = 0;
    // Reloads the album menu and the user's tag list.
    virtual void RefreshCollectionsMenu() = 0;

public slots:
    virtual void slot_btn_back_to_main_menu_clicked() = 0;
    virtual void slot_show_to_no_album() = 0;
    virtual void slot_refresh_ctg_menu() = 0;
};
