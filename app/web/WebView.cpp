/*
 * Wraps the engine's view in a plain widget that can be used before the engine is there. Each view
 * is in one of three states: waiting, when calls are queued by WhenReady and Load; with m_view,
 * when they go straight to the engine; or empty, when settings do nothing and loads fail on a
 * later turn. GetLater's callback ends the waiting and replays the queue in order, while
 * SessionEnded leads to the empty state for good.
 */
#include "WebView.h"
#include "AccountSession.h"

#include <QColor>
#include <QGridLayout>
#include <QMetaObject>
#include <QPointer>

#include <utility>

WebView::WebView(QWidget* parent, Pages pages) : WebView(parent, pages, AccountSession::OfThisWork().serial) {}

WebView::WebView(QWidget* parent, Pages pages, quint64 session) : QWidget(parent), m_pages(pages), m_session(session) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    // Nothing is connected or requested for an ended session. m_waiting stays false, so later
    // calls run at once and find no view.
    if (AccountSession::HasEnded(session)) {
        m_sessionEnded = true;
        return;
    }
    if (session != 0)
        connect(AccountSession::Instance(), &AccountSession::signal_ended, this, [this](quint64 ended) {
            // The signal is sent for whichever session ended, so the serial has to be compared.
            if (ended == m_session)
                SessionEnded();
        });
    if (IF_WebPages::IsSettled()) {
        MakeEngineView(IF_WebPages::Get());
        return;
    }
    m_waiting = true;
    IF_WebPages::GetLater(this, [this](IF_WebPages* engine) {
        // The session may end between the request and this answer; the queue is already gone then
        // and no view may be made.
        if (m_sessionEnded)
            return;
        MakeEngineView(engine);
        // Cleared before the replay, or a replayed Load would queue itself again.
        m_waiting = false;
        m_waitingUrl.clear();
        // The queue is taken out of the member first, so the loop runs over a list that no
        // replayed call can change.
        for (const std::function<void()>& call : std::exchange(m_waitingCalls, {}))
            call();
    });
}

WebView::~WebView() {
    // The engine's view goes before this widget stops being one: its last signals find a whole owner.
    delete m_view;
    m_view = nullptr;
}

// Dropping the queue and m_waiting makes later calls run directly and do nothing. m_view is
// emptied before LetGo, so code reached from there already sees a view without an engine.
void WebView::SessionEnded() {
    if (m_sessionEnded)
        return;
    m_sessionEnded = true;
    m_waiting = false;
    m_waitingCalls.clear();
    m_waitingUrl.clear();
    m_startAnnounced = false;
    // Not deleted here: the sign-out may come from inside one of the page's own calls.
    if (IF_WebPages::View* view = std::exchange(m_view, nullptr))
        view->LetGo();
}

void WebView::MakeEngineView(IF_WebPages* engine) {
    if (!engine || m_sessionEnded)
        return;
    IF_WebPages::Events events;
    events.loadStarted = [this] { AnnounceStart(); };
    events.loadFinished = [this](bool ok) { emit loadFinished(ok); };
    events.linkClicked = [this](const QUrl& url, bool ownDocument) {
        // A slot of linkClicked may delete this view, so the member is written back only if it
        // still exists.
        const QPointer<WebView> self(this);
        // The former value is restored rather than false, so a click handled inside another
        // click's slot leaves the outer one's answer intact.
        const bool before = m_linkFromFrame;
        m_linkFromFrame = !ownDocument;
        emit linkClicked(url);
        if (self)
            m_linkFromFrame = before;
    };
    m_view = engine->CreateView(this, m_pages, events, m_session);
    static_cast<QGridLayout*>(layout())->addWidget(m_view->Widget(), 0, 0);
}

// Ready means only that the waiting is over. The engine may still be missing, so the calls passed
// in test m_view themselves.
void WebView::WhenReady(std::function<void()> call) {
    if (m_waiting)
        m_waitingCalls.append(std::move(call));
    else
        call();
}

void WebView::Load(const QUrl& url, const Headers& headers) {
    if (m_waiting) {
        m_waitingUrl = url;
        m_waitingCalls.append([this, url, headers] { Load(url, headers); });
        // The load has begun for the page that asked: its waiting animation runs while the engine comes.
        if (!m_startAnnounced) {
            m_startAnnounced = true;
            // Queued, so that a page that connects right after calling Load still gets the signal.
            QMetaObject::invokeMethod(this, &WebView::loadStarted, Qt::QueuedConnection);
        }
        return;
    }
    if (m_view) {
        m_view->Load(url, headers);
        return;
    }
    // AnnounceStart is used instead of the plain signal because this load may have been announced
    // while waiting.
    QMetaObject::invokeMethod(
        this,
        [this] {
            AnnounceStart();
            emit loadFinished(false);
        },
        Qt::QueuedConnection);
}

// With two loads queued, one start goes out at once; the first replayed start is swallowed here
// and the second is emitted.
void WebView::AnnounceStart() {
    // The start of the load asked for while the engine came was announced then.
    if (m_startAnnounced) {
        m_startAnnounced = false;
        return;
    }
    emit loadStarted();
}

void WebView::Reload() {
    WhenReady([this] {
        if (m_view)
            m_view->Reload();
    });
}

QUrl WebView::Url() const {
    if (m_waiting)
        return m_waitingUrl;
    return m_view ? m_view->Url() : QUrl();
}

void WebView::DelegateLinks() {
    WhenReady([this] {
        if (m_view)
            m_view->DelegateLinks(true);
    });
}

void WebView::SetRemoteAccessForLocalPages(bool allowed) {
    WhenReady([this, allowed] {
        if (m_view)
            m_view->SetRemoteAccessForLocalPages(allowed);
    });
}

void WebView::SetScrollBars(ScrollBars bars) {
    WhenReady([this, bars] {
        if (m_view)
            m_view->SetScrollBars(bars);
    });
}

void WebView::SetNoContextMenu() {
    WhenReady([this] {
        if (m_view)
            m_view->Widget()->setContextMenuPolicy(Qt::NoContextMenu);
    });
}

void WebView::SetBackgroundColor(const QColor& color) {
    WhenReady([this, color] {
        if (m_view)
            m_view->SetBackgroundColor(color);
    });
}

void WebView::SetOwnOrigins(const QList<QUrl>& origins) {
    WhenReady([this, origins] {
        if (m_view)
            m_view->SetOwnOrigins(origins);
    });
}

bool WebView::ShowsOwnPage() const {
    return m_view && m_view->ShowsOwnPage();
}

void WebView::PublishObject(const QString& name, QObject* object) {
    // The object may be deleted while the call waits; the guarded pointer is then null and nothing
    // is published.
    WhenReady([this, name, object = QPointer<QObject>(object)] {
        if (m_view && object)
            m_view->PublishObject(name, object);
    });
}

// Without an engine's view the script is dropped and done is not called, so no caller may depend
// on an answer.
void WebView::RunScript(const QString& script, const std::function<void(const QVariant&)>& done) {
    WhenReady([this, script, done] {
        if (m_view)
            m_view->RunScript(script, done);
    });
}

QWidget* WebView::EngineWidget() const {
    return m_view ? m_view->Widget() : nullptr;
}
