#include "WebView.h"

#include <QGridLayout>
#include <QMetaObject>
#include <QPointer>

WebView::WebView(QWidget* parent, Pages pages) : QWidget(parent) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    IF_WebPages* engine = IF_WebPages::Get();
    if (!engine)
        return;
    IF_WebPages::Events events;
    events.loadStarted = [this] { emit loadStarted(); };
    events.loadFinished = [this](bool ok) { emit loadFinished(ok); };
    events.linkClicked = [this](const QUrl& url, bool ownDocument) {
        const QPointer<WebView> self(this);
        const bool before = m_linkFromFrame;
        m_linkFromFrame = !ownDocument;
        emit linkClicked(url);
        if (self)
            m_linkFromFrame = before;
    };
    m_view = engine->CreateView(this, pages, events);
    grid->addWidget(m_view->Widget(), 0, 0);
}

WebView::~WebView() {
    // The engine's view goes before this widget stops being one: its last signals find a whole owner.
    delete m_view;
    m_view = nullptr;
}

void WebView::Load(const QUrl& url, const Headers& headers) {
    if (m_view) {
        m_view->Load(url, headers);
        return;
    }
    QMetaObject::invokeMethod(
        this,
        [this] {
            emit loadStarted();
            emit loadFinished(false);
        },
        Qt::QueuedConnection);
}

void WebView::Reload() {
    if (m_view)
        m_view->Reload();
}

QUrl WebView::Url() const {
    return m_view ? m_view->Url() : QUrl();
}

void WebView::DelegateLinks() {
    if (m_view)
        m_view->DelegateLinks(true);
}

void WebView::SetRemoteAccessForLocalPages(bool allowed) {
    if (m_view)
        m_view->SetRemoteAccessForLocalPages(allowed);
}

void WebView::SetScrollBars(ScrollBars bars) {
    if (m_view)
        m_view->SetScrollBars(bars);
}

void WebView::SetNoContextMenu() {
    if (m_view)
        m_view->Widget()->setContextMenuPolicy(Qt::NoContextMenu);
}

void WebView::SetOwnOrigins(const QList<QUrl>& origins) {
    if (m_view)
        m_view->SetOwnOrigins(origins);
}

bool WebView::ShowsOwnPage() const {
    return m_view && m_view->ShowsOwnPage();
}

void WebView::PublishObject(const QString& name, QObject* object) {
    if (m_view)
        m_view->PublishObject(name, object);
}

void WebView::RunScript(const QString& script, const std::function<void(const QVariant&)>& done) {
    if (m_view)
        m_view->RunScript(script, done);
}

QWidget* WebView::EngineWidget() const {
    return m_view ? m_view->Widget() : nullptr;
}
