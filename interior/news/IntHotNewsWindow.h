#pragma once

#include "IF_HotNewsWindow.h"
#include "MoveWidget_Base.h"
#include "NewsPageView.h"

#include <QString>
#include <QUrl>

class IntHotNewsWindow_Head;
class QGridLayout;
class QLabel;
class WebView;

// The Interior edition's news window "Halvo资讯" (page 7): a frameless, movable 800 x 600 window that shows
// the design site's news page of the service's banner list (entry 5) under a dark head with the user's
// greeting. Links in the page never navigate the window; web links open in the system browser. The page
// manager makes it on the first news of an Interior sign-in and keeps it; closing only hides it.
//
// Only the design site's own pages load: a banner text without a scheme is a path there, an absolute one
// must name the design site's scheme, host and port. The web view, and with it the web engine, is made for
// the first page to load.
class IntHotNewsWindow : public MoveWidget_Base, public IF_HotNewsWindow {
    Q_OBJECT
public:
    IntHotNewsWindow();

    void InitThisUI();
    // Greets the user and loads news entry 5; a page that finishes loading then brings the window up unless
    // the user has minimised or closed it since. True once a news page has been asked to load.
    bool ShowNews(QString nick) override;

    IntHotNewsWindow_Head* GetHead() const { return m_head; }
    WebView* GetWebView() const { return m_page.View(); }
    QLabel* GetWaitingLabel() const { return m_page.Waiting(); }

public slots:
    void slot_btn_window_minimize_clicked();
    void slot_btn_window_close_clicked();
    // Loads news entry n; an entry without a text, or whose address lies off the design site, loads nothing.
    void slot_btn_menus_clicked(int n);
    void Slot_OpenNewUrl(QUrl url);
    void Slot_loadStarted();
    void Slot_loadFinished(bool ok);

private:
    QGridLayout* m_grid = nullptr;
    QGridLayout* m_contentGrid = nullptr;
    IntHotNewsWindow_Head* m_head = nullptr;
    QWidget* m_content = nullptr;
    QWidget* m_leftBorder = nullptr;
    QWidget* m_rightBorder = nullptr;
    QWidget* m_bottom = nullptr;
    int m_width = 800;
    int m_height = 600;
    NewsPageView m_page;
};
