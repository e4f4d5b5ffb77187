#pragma once

// Kept for compatibility: compiled into the client, created by nothing. The page manager ignores its page
// id 311.

#include <QUrl>
#include <QWidget>

class C_TextButton_A;
class QGridLayout;
class QLabel;
class QMovie;
class WebView;

// A content page of an earlier Generic main window (page 311): the design service's forum list in a web
// view, a refresh link and a waiting animation while a page loads.
//
// Links are the page's own only on the forum list of the design service itself: a link keeps to the view
// when its host is the design host and its path holds "/bbs/list/client"; any other http or https link
// opens in the browser, and links of other schemes go nowhere.
class MainPageNews : public QWidget {
    Q_OBJECT

public:
    // The owner is kept and not read.
    explicit MainPageNews(QWidget* owner);

    enum class LinkRoute { InPage, Browser, Refused };
    static LinkRoute RouteOf(const QUrl& url);

    WebView* GetWebView() const { return webView; }

public slots:
    void Slot_open_sk_bbs();
    void Slot_OpenNewUrl(QUrl url);
    void Slot_RefreshWebView();
    void Slot_loadStarted();
    void Slot_loadFinished(bool ok);

private:
    void InitThisUI();

    QGridLayout* layout = nullptr;
    WebView* webView = nullptr;
    C_TextButton_A* refreshLink = nullptr;
    QLabel* waitingLabel = nullptr;
    QMovie* waitingMovie = nullptr;
    QWidget* owner = nullptr;
};
