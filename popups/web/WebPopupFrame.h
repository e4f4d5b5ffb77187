#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>

class ClosedViewRelease;
class My_button;
class QGridLayout;
class QLabel;
class QMovie;
class WebPopupBridge;
class WebView;

// The frame the web popups of the front-level container share: a 41 px title bar with the title and a
// close button, two separator lines, one web view and a waiting picture. The popup acts on its own key of
// the container's broadcast only, and every request of that key loads its page afresh.
//
// The web view, and with it the web engine, is made on the first request of the popup's key, that is when
// the popup is first shown; a popup never shown starts no engine. A closed popup lets its view go (the page,
// the page's process and what the engine keeps for them in the client) a while after the close
// (ClosedViewRelease); the next request of its key loads its page afresh anyway, in a new view. Should the
// popup show again without a request, it loads its last page again.
//
// The popup belongs to the account session it was made in: its view is that session's (WebView), and its
// page gets that session's token, never that of whoever is signed in when it loads or shows again.
//
// Pages reach the popup as "ParentWidget": a small bridge whose one call, WebUIBridgeCall, takes a plain
// command and answers text. Every page of the design site finds it on window before its own scripts run;
// the client's own pages reach it on the view's web channel, which no other page gets. It answers only
// while the view shows such a page, and the design site's pages alone get the signed-in user's token. "CloseWidget" asks the container to close the
// popup; the popups add their own commands; any other command does nothing and answers "".
class WebPopupFrame : public QWidget {
    Q_OBJECT
public:
    // What a clicked link does.
    enum class Links {
        Ignored,
        // A link to the design site's own host is opened again through the sign-in redirect, signed in when
        // a page of the design site showed it in its own document (not in a frame inside it); others do
        // nothing. A frame inside the page that sends the popup somewhere without a click goes as an
        // ordinary navigation (WebView::Load).
        DesignSiteReopened,
    };
    // When the web view shows.
    enum class ViewShown {
        AtRequest,      // as soon as the popup's key is requested
        WhenLoaded,     // when loading ends, well or not
        WhenLoadedWell, // when loading ends well
    };
    struct Style {
        QString key;
        QString title;
        int width = 843;
        int height = 651;
        // false: the popup sets no size of its own and takes that of its parts.
        bool fixedSize = true;
        // Not painted while invalid.
        QColor background;
        // 0: the title label takes the width of its text.
        int titleWidth = 120;
        // The small frame of the group upload: the view 355 px high with no scroll bars, the last grid row
        // stretching, the close button 28 px from the right edge.
        bool compact = false;
        Links links = Links::Ignored;
        // The waiting picture turns while a page loads.
        bool waiting = false;
        ViewShown viewShown = ViewShown::WhenLoaded;
        // A column of this width on the left of the web view (the Generic trade centre's menu).
        int sideWidth = 0;
        // The view shows the client's own pages, which reach the client's data as "ClientDataBrige" besides
        // the popup; its links keep to those pages (links are not handed to Slot_OpenNewUrl).
        bool clientPages = false;
    };

    QString GetKey() const { return m_style.key; }
    // Null before the popup's key was first requested, and while the popup is closed.
    WebView* GetWebView() const { return m_webView; }
    // The address the web view shows; empty before the first request.
    QUrl GetCurrentUrl() const;

signals:
    void signal_close_clicked();

public slots:
    // The container's broadcast: acts only on the popup's own key.
    void Slot_ReloadThisUI(QString key, QString args);
    // Hides the popup, then asks the container to close.
    void slot_btn_window_close_clicked();
    // A link clicked in the page.
    void Slot_OpenNewUrl(QUrl url);
    void Slot_loadStarted();
    void Slot_loadFinished(bool ok);
    // Publishes the popup's bridge ("ParentWidget") on the page's channel, when it is not there yet.
    void Slot_AddObjectToJs();
    // A page's call on "ParentWidget".
    QString WebUIBridgeCall(QString command);

protected:
    WebPopupFrame(const Style& style, QWidget* parent);

    // The popup's own key was requested with these arguments.
    virtual void ReloadForArgs(const QString& args) = 0;
    // A command other than "CloseWidget"; "" unless the popup knows it.
    virtual QString AnswerCommand(const QString& command);
    // After "CloseWidget" has asked the container to close the popup.
    virtual void AfterClosedByPage() {}
    // The popup has let its web view go: a popup with views of its own lets them go as well.
    virtual void AfterWebViewReleased() {}

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    // Each of the three hides the web view (until the popup's rule shows it again) and loads a page:
    // the design page at the path (D + path) through the sign-in redirect,
    void OpenDesignPage(const QString& path);
    // any address through the sign-in redirect,
    void OpenThroughRedirect(const QUrl& address);
    // or the address itself.
    void LoadPage(const QUrl& address);
    void SetTitle(const QString& title);
    // The compact frame at another width: popup, title bar and view, close button 28 px from the right.
    void SetCompactWidth(int width);
    // Places a widget in the left column (row of the web view, aligned to the top).
    void PlaceInSideColumn(QWidget* widget);
    QWidget* TitleBar() const { return m_titleBar; }
    My_button* CloseButton() const { return m_closeButton; }
    int Width() const { return m_style.width; }

private:
    void InitThisUI();
    // Makes the web view when there is none yet.
    void EnsureWebView();
    // Before each load: the view, the bridge on its channel, the view hidden.
    void PrepareLoad();
    // Loads the address in the view, with the signed-in user's token when asked; remembered as the last page.
    void LoadInView(const QUrl& address, bool signedIn);
    // Lets the view go once the popup has stayed closed a while, or at the next turn when another form took
    // its place.
    void ReleaseWebViewWhenClosed(bool soon = false);
    // The popup closed: the answers of the calls its page made come to nothing.
    void DropLateAnswers();
    void ReleaseWebView();
    void SetWebViewShown(bool shown);
    QSize WebViewSize() const;
    // A call of the page shown: answered only while the view shows a page of the design site or one of the
    // client's own pages.
    QString PageCall(const QString& command);

    Style m_style;
    // The serial of the account session the popup was made in.
    quint64 m_session = 0;
    QGridLayout* m_grid = nullptr;
    QWidget* m_titleBar = nullptr;
    QWidget* m_upperLine = nullptr;
    QWidget* m_lowerLine = nullptr;
    // Holds the place of the web view until it is made, then holds the view.
    QWidget* m_viewHolder = nullptr;
    WebView* m_webView = nullptr;
    QLabel* m_waitingLabel = nullptr;
    QMovie* m_waitingMovie = nullptr;
    My_button* m_closeButton = nullptr;
    QLabel* m_titleLabel = nullptr;
    // A page may delete the bridge (its deleteLater is public): the next load publishes a new one.
    QPointer<WebPopupBridge> m_bridge;
    // A refused call of the page shown was logged.
    bool m_refusalLogged = false;
    // The last page asked for, and whether it went with the token: loaded again when the popup shows
    // without a request after its view went.
    QUrl m_lastPage;
    bool m_lastPageSignedIn = false;
    ClosedViewRelease* m_release = nullptr;
    // The popup hides itself on its own close.
    bool m_closing = false;
};
