#pragma once

// Kept for compatibility: compiled into the client, created by nothing. The main window builds its title strip
// from other classes.

#include <QMap>
#include <QMutex>
#include <QWidget>

#include <string>

class MainWindow;
class My_button;
class QGridLayout;
class QLabel;
class Ui_KeySearcher;
class UiDriverManager;

// The title bar of an earlier Generic main window (page 1): the product name, the user's name menu, a forum
// button, minimise and close, a keyword search box and one line of eleven picture tabs, one per category
// page and the news page. A tab switches the main window to its page; dragging the bar moves the window.
//
// The user menu is a class of the popups library: it is made by its registered maker ("UserAvatarMenu") and
// reached by the names of its signal and slots; without a maker the bar holds a placeholder and the calls
// reach nothing.
class TopBar : public QWidget {
    Q_OBJECT

public:
    explicit TopBar(MainWindow* owner);

    // Marks the tab of the page and has the page manager switch to it.
    void SelectTab(int pageId);
    // The tab of the page becomes unclickable with its third picture, every other tab clickable with its
    // first; an id that matches no tab makes all of them clickable.
    void SetActiveTab(int pageId);
    void ClearSearchKeyword();
    void SetUserName(std::string name, std::string second);
    void SetLoggedOut();
    My_button* GetTab(int pageId);

public slots:
    void slot_btn_tab_clicked(int pageId);
    void Slot_btn_bbs_clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void InitThisUI();
    My_button* MakeButton(int states, const QString& name, const QString& picture);
    QWidget* MakePicture(const QString& name, const QString& picture);

    QGridLayout* outerGrid = nullptr;
    QGridLayout* middleGrid = nullptr;
    QGridLayout* topRowGrid = nullptr;
    QGridLayout* tabRowGrid = nullptr;
    QGridLayout* tabGrid = nullptr;
    QWidget* leftCorner = nullptr;
    QWidget* rightCorner = nullptr;
    QWidget* middle = nullptr;
    QLabel* namePicture = nullptr;
    QWidget* userMenu = nullptr;
    QWidget* divider1 = nullptr;
    QWidget* divider2 = nullptr;
    My_button* forumButton = nullptr;
    My_button* minimiseButton = nullptr;
    My_button* closeButton = nullptr;
    My_button* tabGoods = nullptr;
    My_button* tabTexture = nullptr;
    My_button* tabArchitecture = nullptr;
    My_button* tabPlan = nullptr;
    My_button* tabPark = nullptr;
    My_button* tabExhibition = nullptr;
    My_button* tabIndustry = nullptr;
    My_button* tabInterior = nullptr;
    My_button* tabOther = nullptr;
    My_button* tabNode = nullptr;
    My_button* tabNews = nullptr;
    QWidget* tabDividers[10] = {};
    Ui_KeySearcher* keySearcher = nullptr;
    MainWindow* owner = nullptr;
    UiDriverManager* manager = nullptr;
    QMutex tabMutex;
    QMap<int, My_button*> tabs;
};
