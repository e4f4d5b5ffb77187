#include "ClosedViewRelease.h"
#include "web/WebView.h"

#include <QLabel>
#include <QMovie>
#include <QThread>
#include <QTimer>

namespace {

// What a page sends after asking to close comes within a few milliseconds, and within a second on a machine
// that is very busy.
int g_delayMs = 3000;
// Tried again this much later when the delay ends inside a nested event loop.
const int kRetryMs = 500;

} // namespace

ClosedViewRelease::ClosedViewRelease(QObject* parent, std::function<bool()> stillClosed,
                                     std::function<void()> release)
    : QObject(parent), m_stillClosed(std::move(stillClosed)), m_release(std::move(release)),
      m_timer(new QTimer(this)) {
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &ClosedViewRelease::Timeout);
}

void ClosedViewRelease::Start() {
    m_timer->start(g_delayMs);
}

void ClosedViewRelease::StartSoon() {
    m_timer->start(0);
}

void ClosedViewRelease::Timeout() {
    if (!m_stillClosed())
        return;
    if (QThread::currentThread()->loopLevel() > 1) {
        m_timer->start(kRetryMs);
        return;
    }
    m_release();
}

void ClosedViewRelease::SetDelayMs(int ms) {
    g_delayMs = ms;
}

int ClosedViewRelease::DelayMs() {
    return g_delayMs;
}

QUrl ClosedViewRelease::LetGo(WebView*& view, QMovie* waitingMovie, QLabel* waitingLabel) {
    if (!view)
        return QUrl();
    WebView* gone = view;
    view = nullptr;
    if (waitingMovie)
        waitingMovie->stop();
    if (waitingLabel)
        waitingLabel->hide();
    const QUrl shown = gone->Url();
    gone->hide();
    gone->deleteLater();
    return shown;
}

bool ClosedViewRelease::ReloadWhenShown(const WebView* view, const QUrl& page, const std::function<void()>& reload) {
    if (view || page.isEmpty())
        return false;
    reload();
    return true;
}
