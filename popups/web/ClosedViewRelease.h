#pragma once

#include <QObject>
#include <QUrl>

#include <functional>

class QLabel;
class QMovie;
class QTimer;
class WebView;

// Lets the web view of a closed popup or window go (its page, the page's process and what the engine keeps
// for them in the client) a while after the close: what the page still does after asking to close (the album
// choosers send their command once "CloseWidget" has answered) and a load under way end first. Never within a
// nested event loop, which a page's call on the client's data may be waiting in. GUI thread.
class ClosedViewRelease : public QObject {
public:
    // stillClosed() tells, when the delay is over, whether the owner is still closed; release() lets the view
    // go.
    ClosedViewRelease(QObject* parent, std::function<bool()> stillClosed, std::function<void()> release);

    // The owner was closed: the view goes after the delay unless the owner shows again meanwhile.
    void Start();
    // The owner was put away for another one (a popup the container hid to show another): whatever its page did
    // on its close is long done, and the view goes at the next turn.
    void StartSoon();

    // Lets the owner's view go: the owner's member is cleared first, so that nothing reaches the view through
    // it any more; the waiting picture over the view, when the owner has one, stops and hides; the view
    // hides and is deleted at a later turn. Returns the address the view showed; empty when there was no
    // view.
    static QUrl LetGo(WebView*& view, QMovie* waitingMovie = nullptr, QLabel* waitingLabel = nullptr);
    // The owner shows again after its view went, with no request of its own: when it has no view but a page
    // to show again, reload() makes a view and loads that page. Whether it did.
    static bool ReloadWhenShown(const WebView* view, const QUrl& page, const std::function<void()>& reload);

    // How long a closed owner keeps its view (3 s); tests shorten it.
    static void SetDelayMs(int ms);
    static int DelayMs();

private:
    void Timeout();

    std::function<bool()> m_stillClosed;
    std::function<void()> m_release;
    QTimer* m_timer = nullptr;
};
