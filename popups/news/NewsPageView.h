#pragma once

#include <QPoint>
#include <QUrl>

class ClosedViewRelease;
class QLabel;
class QMovie;
class QWidget;
class WebView;

// The page part of a news window: the place of its web view, the view itself, made for the first page
// to load (and with it the web engine), and the waiting animation over it while a page loads. A page that
// finishes loading brings the window up, unless the user has minimised or closed it since it was asked to
// show. The view hands its links to the window's Slot_OpenNewUrl(QUrl) and its loading to
// Slot_loadStarted() and Slot_loadFinished(bool), which pass them on here. GUI thread.
//
// A closed window lets its view go a while later (ClosedViewRelease: the page, its process and what the
// engine keeps for it in the client), unless a page has been asked meanwhile to bring it up; shown again, it
// loads the page it showed in a new view, unless a tab loads one first. The page remembered is the one last asked for, also when the window closed before it
// had loaded: shown again, the window shows the page of its chosen tab.
class NewsPageView {
public:
    // The views it makes belong to the account session of its making: shown again after that session has
    // ended, it shows nothing of it.
    explicit NewsPageView(QWidget* window);

    // The view's place, width wide, a child of parent.
    QWidget* MakePlace(QWidget* parent, int width);
    // The hidden waiting animation, a child of the window at at.
    QLabel* MakeWaiting(QPoint at);

    void Load(const QUrl& page);
    // Whether a page has been asked to load.
    bool Requested() const { return requested; }
    // The next finished page brings the window up (true), or leaves it as the user put it (false).
    void ShowWhenLoaded(bool on) { showWhenLoaded = on; }
    void Started();
    void Finished();
    // The window was closed: the view goes a while later unless the window shows again meanwhile, and the page
    // it showed is remembered.
    void Closed();

    WebView* View() const { return view; }
    QLabel* Waiting() const { return waiting; }

private:
    void MakeView();
    void ReleaseView();
    // Shown again after a close that let the view go, with no tab loaded since.
    void ShownAgain();

    QWidget* window = nullptr;
    quint64 session = 0;
    QWidget* place = nullptr;
    WebView* view = nullptr;
    QLabel* waiting = nullptr;
    QMovie* movie = nullptr;
    ClosedViewRelease* release = nullptr;
    // The page last asked to load: the one the view shows, or will once it has loaded. The view's own address
    // is the page shown before until the engine has taken the new one up.
    QUrl asked;
    // The page of the view let go at the last close; loaded again when the window shows without a view.
    QUrl released;
    int width = 0;
    bool requested = false;
    bool showWhenLoaded = false;
};
