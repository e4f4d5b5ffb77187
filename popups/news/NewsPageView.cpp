/*
 * Takes the web view of a news window through its life: made for a Load, let go some time after
 * the window closes, made again when its place shows. Load and ShownAgain both go through
 * MakeView, whose view reports its loading to the window's slots; Started and Finished run the
 * waiting animation. Closed starts the release, and ReleaseView remembers the address last asked
 * for. MakePlace and MakeWaiting must both have run before the first Load, which needs the place's
 * layout and the waiting label.
 */
#include "NewsPageView.h"
#include "AccountSession.h"
#include "ClosedViewRelease.h"
#include "UiHelpers.h"
#include "WebViewSetup.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMovie>

#include <functional>

namespace {

// Calls back when the widget it watches is shown.
class ShowWatch : public QObject {
public:
    // The watched widget is also the parent, so the watch is deleted with it and needs no other
    // owner.
    ShowWatch(QWidget* watched, std::function<void()> shown) : QObject(watched), m_shown(std::move(shown)) {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            m_shown();
        // The base returns false, so the event is only observed and still reaches the widget.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_shown;
};

} // namespace

NewsPageView::NewsPageView(QWidget* window) : window(window), session(AccountSession::OfThisWork().serial) {}

QWidget* NewsPageView::MakePlace(QWidget* parent, int placeWidth) {
    width = placeWidth;
    place = new QWidget(parent);
    place->setObjectName(QStringLiteral("webViewPlace"));
    place->setFixedWidth(width);
    ZeroGridLayoutSpacing(new QGridLayout(place));
    // The place gets its show event along with the window, the first time too, when released is
    // still empty.
    new ShowWatch(place, [this] { ShownAgain(); });
    // A page asked to bring the window up keeps the view, also one asked for before the close's delay ended.
    release = new ClosedViewRelease(
        place, [this] { return window->isHidden() && !showWhenLoaded; }, [this] { ReleaseView(); });
    return place;
}

QLabel* NewsPageView::MakeWaiting(QPoint at) {
    waiting = new QLabel(window);
    waiting->setObjectName(QStringLiteral("waiting"));
    waiting->setFixedSize(60, 60);
    movie = new QMovie(QStringLiteral(":/images/control_common/waiting_2.gif"), QByteArray(), window);
    waiting->setMovie(movie);
    waiting->move(at);
    waiting->raise();
    waiting->hide();
    return waiting;
}

void NewsPageView::Load(const QUrl& page) {
    MakeView();
    released.clear();
    asked = page;
    view->Load(page);
    requested = true;
}

void NewsPageView::MakeView() {
    if (!view) {
        view = new WebView(place, WebView::Pages::Any, session);
        view->setObjectName(QStringLiteral("webView"));
        view->setFixedWidth(width);
        view->DelegateLinks();
        WebViewSetup::Prepare(view, WebView::ScrollBars::Both);
        place->layout()->addWidget(view);
        // Connected by name because the window is known here only as a QWidget: its class must
        // declare these three slots with exactly these signatures, or the connect fails at run
        // time.
        QObject::connect(view, SIGNAL(linkClicked(QUrl)), window, SLOT(Slot_OpenNewUrl(QUrl)));
        QObject::connect(view, SIGNAL(loadStarted()), window, SLOT(Slot_loadStarted()));
        QObject::connect(view, SIGNAL(loadFinished(bool)), window, SLOT(Slot_loadFinished(bool)));
        waiting->raise();
    }
}

void NewsPageView::Started() {
    movie->start();
    waiting->show();
    waiting->raise();
}

void NewsPageView::Finished() {
    movie->stop();
    waiting->hide();
    // A window already on screen is left alone, since showNormal would also undo a maximised
    // state.
    if (showWhenLoaded && (window->isHidden() || window->isMinimized()))
        window->showNormal();
}

void NewsPageView::Closed() {
    if (view)
        release->Start();
}

void NewsPageView::ReleaseView() {
    if (!view)
        return;
    // The page last asked for, not the view's address: a close before the load ended still shows the old one.
    ClosedViewRelease::LetGo(view, movie, waiting);
    released = asked;
}

void NewsPageView::ShownAgain() {
    ClosedViewRelease::ReloadWhenShown(view, released, [this] {
        // Copied first, because the load below still needs the address after released is cleared.
        const QUrl page = released;
        released.clear();
        MakeView();
        view->Load(page);
    });
}
