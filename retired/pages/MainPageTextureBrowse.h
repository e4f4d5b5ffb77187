#pragma once

// Kept for compatibility: compiled into the client, created by nothing.

#include <QWidget>

class IF_BrowseView;
class IF_SelectPagesBar;
class IF_Ui_FilterBar;
class QGridLayout;
class SideBarFilterMenu;
class Ui_BrowseFrame;

// A content page of an earlier Generic main window (page 302): the category side bar beside a browse frame,
// both for the texture category (page 2).
class MainPageTextureBrowse : public QWidget {
    Q_OBJECT

public:
    // The owner is kept and not read.
    explicit MainPageTextureBrowse(QWidget* owner);

    void ReloadList();
    SideBarFilterMenu* GetSideBar() const { return sideBar; }
    IF_BrowseView* GetBrowseView();
    IF_SelectPagesBar* GetPager();
    IF_Ui_FilterBar* GetFilterBar();

private:
    void InitThisUI();

    QGridLayout* layout = nullptr;
    SideBarFilterMenu* sideBar = nullptr;
    Ui_BrowseFrame* browseFrame = nullptr;
    QWidget* owner = nullptr;
};
