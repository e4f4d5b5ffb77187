#pragma once

#include "IF_HotNewsWindow.h"
#include "MoveWidget_Base.h"
#include "NewsPageView.h"

#include <QString>
#include <QUrl>

class HotNewsWindow_Head;
class QGridLayout;
class WebView;

// The Generic edition's news window "Halvo资讯" (page 7): a frameless 800 x 560 window that shows the
// service's banner page of the chosen tab. Links in a page open in the system browser, web addresses only.
// The page manager makes it on the first news to show and keeps it; closing only hides it.
//
// The web view, and with it the web engine, is made for the first tab that has a page to load.
class HotNewsWindow : public MoveWidget_Base, public IF_HotNewsWindow {
    Q_OBJECT
public:
    explicit HotNewsWindow(int flag);

    void InitThisUI();
    // Greets the user, chooses tab 1 (loading its page again) and brings the window up when a page has
    // loaded; answers whether any tab has loaded a page.
    bool ShowNews(QString nick) override;

    HotNewsWindow_Head* GetHead() const { return m_head; }
    WebView* GetWebView() const { return m_page.View(); }

public slots:
    void slot_btn_window_minimize_clicked();
    void slot_btn_window_close_clicked();
    // Chooses tab n and loads its banner page; a tab without a page leaves the view as it is.
    void slot_btn_menus_clicked(int n);
    void Slot_OpenNewUrl(QUrl url);
    void Slot_loadStarted();
    void Slot_loadFinished(bool ok);

private:
    int m_width = 800;
    int m_height = 560;
    QGridLayout* m_grid = nullptr;
    QGridLayout* m_middleGrid = nullptr;
    HotNewsWindow_Head* m_head = nullptr;
    QWidget* m_middle = nullptr;
    QWidget* m_leftLine = nullptr;
    QWidget* m_rightLine = nullptr;
    QWidget* m_bottom = nullptr;
    NewsPageView m_page;
};
