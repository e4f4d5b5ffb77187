#pragma once

#include "web/WebView.h"

#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QTest>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <functional>
#include <memory>

// Driving a real web page from a test: scripts run in the page's own world and their values come back
// through the event loop. The test links the engine; the client's WebView holds the engine's view.
namespace WebPageScript {

// The engine's view of the client's view; waits while it is still coming (the first view of a process gets
// it on a later turn).
inline QWebEngineView* EngineOf(const WebView* view) {
    if (view && view->IsWaitingForEngine())
        static_cast<void>(QTest::qWaitFor([view] { return !view->IsWaitingForEngine(); }, StateWaitMs()));
    return view ? qobject_cast<QWebEngineView*>(view->EngineWidget()) : nullptr;
}

// The page the client's view shows; null without a view or an engine.
inline QWebEnginePage* PageOf(const WebView* view) {
    QWebEngineView* engine = EngineOf(view);
    return engine ? engine->page() : nullptr;
}

// The script's value; an invalid value when none came in time.
inline QVariant Run(QWebEnginePage* page, const QString& script) {
    auto state = std::make_shared<QPair<bool, QVariant>>(false, QVariant());
    page->runJavaScript(script, [state](const QVariant& value) {
        state->first = true;
        state->second = value;
    });
    // A value that never came stays invalid.
    static_cast<void>(QTest::qWaitFor([&] { return state->first; }, StateWaitMs()));
    return state->second;
}

// Waits until the script's value is true. A page that moves to another document may take the answer to a
// question on its way with it, so a question not answered for a while is joined by a new one: the first
// true answer of any ends the wait, bounded by the one wait for a state.
inline bool WaitFor(QWebEnginePage* page, const QString& condition) {
    const QDeadlineTimer deadline(StateWaitMs());
    const auto isTrue = std::make_shared<bool>(false);
    while (!*isTrue && !deadline.hasExpired()) {
        const auto answered = std::make_shared<bool>(false);
        page->runJavaScript(condition, [isTrue, answered](const QVariant& value) {
            *answered = true;
            if (value.toBool())
                *isTrue = true;
        });
        QDeadlineTimer askAgain(2000);
        while (!*answered && !*isTrue && !askAgain.hasExpired() && !deadline.hasExpired())
            QTest::qWait(10);
        if (!*isTrue && *answered)
            QTest::qWait(10);
    }
    return *isTrue;
}

// Waits until the view has ended a load that its owner starts in start(); false when none ended in time.
inline bool LoadThrough(WebView* view, const std::function<void()>& start, bool* ok = nullptr) {
    QSignalSpy loaded(view, &WebView::loadFinished);
    start();
    if (!loaded.wait(StateWaitMs()))
        return false;
    if (ok)
        *ok = loaded.first().first().toBool();
    return true;
}

// The same for a view that its owner may make anew for the load (an owner lets its view go while it is
// closed): waits for the view that viewOf() gives once start() has returned.
inline bool LoadIn(const std::function<WebView*()>& viewOf, const std::function<void()>& start, bool* ok = nullptr) {
    WebView* before = viewOf();
    std::unique_ptr<QSignalSpy> loaded(before ? new QSignalSpy(before, &WebView::loadFinished) : nullptr);
    start();
    WebView* view = viewOf();
    if (!view)
        return false;
    // A view made by start() has not begun its load yet: the engine starts it from the event loop.
    if (view != before)
        loaded.reset(new QSignalSpy(view, &WebView::loadFinished));
    if (loaded->isEmpty() && !loaded->wait(StateWaitMs()))
        return false;
    if (ok)
        *ok = loaded->first().first().toBool();
    return true;
}

// The page's "window.call(command)" (see the test service's pages) and the answer its callback received.
inline QString CallParent(QWebEnginePage* page, const QString& command) {
    const int slot = Run(page, QStringLiteral("window.call(%1)")
                                   .arg(QString::fromUtf8(QByteArray("\"") + command.toUtf8() + "\"")))
                         .toInt();
    const QString answered = QStringLiteral("window.answers[%1] !== null").arg(slot);
    if (!WaitFor(page, answered))
        return QStringLiteral("<no answer>");
    return Run(page, QStringLiteral("window.answers[%1]").arg(slot)).toString();
}

// Clicks the middle of the element of the view's page with the mouse, as the user does. The engine finds
// a frame under the pointer only once it has drawn it: a click that comes too early lands on the page
// around the frame.
inline void ClickOn(WebView* view, const QString& id) {
    QWebEngineView* engine = EngineOf(view);
    if (!engine)
        return;
    const QVariantList box = Run(engine->page(), QStringLiteral("(function () { var e = document.getElementById('%1');"
                                                                " if (!e) return null; var r = e.getBoundingClientRect();"
                                                                " return [r.left + r.width / 2, r.top + r.height / 2]; })()")
                                                     .arg(id))
                                 .toList();
    if (box.size() != 2)
        return;
    QWidget* target = engine->focusProxy() ? engine->focusProxy() : engine;
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(box[0].toInt(), box[1].toInt()));
}

} // namespace WebPageScript
