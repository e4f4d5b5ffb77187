#include "IF_WebPages.h"
#include "AccountSession.h"
#include "ClientModules.h"
#include "LogWriter.h"
#include "ShellHelpers.h"
#include "webui/WebUI_DataBridge.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QMetaObject>
#include <QOpenGLContext>
#include <QPointer>
#include <QSurfaceFormat>
#include <QThreadPool>
#include <QUrl>

#include <future>
#include <memory>
#include <utility>
#include <vector>

// Qt's own setter of the context that every OpenGL context of the application shares with (its private
// interface, exported by Qt GUI; the engine calls it itself when it starts without one).
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace {

using Factory = IF_WebPages* (*)(const IF_WebPages::Hooks*);

// What the worker did: the path of the module it loaded (empty when none loads) and why the others failed.
struct Loaded {
    QString path;
    QString reasons;
};

enum class State { Idle, Loading, Settled };

State g_state = State::Idle;
IF_WebPages* g_pages = nullptr;
std::shared_future<Loaded> g_load;

QOpenGLContext* g_shareContext = nullptr;

// Callers of GetLater waiting for the load.
struct Waiter {
    QPointer<QObject> context;
    std::function<void(IF_WebPages*)> ready;
};
std::vector<Waiter> g_waiters;

void DeleteShareContext() {
    if (QOpenGLContext::globalShareContext() == g_shareContext)
        qt_gl_set_global_share_context(nullptr);
    delete g_shareContext;
    g_shareContext = nullptr;
}

// The engine asks, as soon as its libraries come into a running application, for the OpenGL context its views
// share: without one it logs that it was "initialized from a plugin" and makes one itself on the GUI thread,
// where loading the system's OpenGL driver for it held the window up for hundreds of milliseconds. Qt makes
// one at the start when the application asks for it (Qt::AA_ShareOpenGLContexts), which would cost every
// start as much, also of a client that never shows a web page. So the context is made here, on the worker,
// before the libraries load, and handed to the GUI thread.
void MakeShareContextOnWorker() {
    if (QOpenGLContext::globalShareContext())
        return;
    auto* context = new QOpenGLContext;
    context->setFormat(QSurfaceFormat::defaultFormat());
    // Without OpenGL the context stays invalid; the engine's views draw without it all the same.
    context->create();
    context->moveToThread(QCoreApplication::instance()->thread());
    g_shareContext = context;
    qt_gl_set_global_share_context(context);
    // The engine's start asks whether OpenGL may be used from several threads, though its views draw in
    // software. Qt answers that once per process, from a test context it makes and makes current: on the GUI
    // thread that was the software rasterizer's set-up, half of the first 我的素材 click's stall. Asked here,
    // the answer is known before the engine starts, and the engine gets the same one.
    QOpenGLContext::supportsThreadedOpenGL();
}

// Worker: the module's libraries into the process (the dynamic linker's work, and the libraries' own start).
Loaded LoadOnWorker() {
    MakeShareContextOnWorker();
    Loaded loaded;
    for (const QString& path : ClientModules::Candidates(QStringLiteral("libkiv_webengine.so"))) {
        QLibrary module(path);
        if (module.load()) {
            loaded.path = path;
            return loaded;
        }
        loaded.reasons += QLatin1Char(' ') + module.errorString();
    }
    return loaded;
}

QThreadPool& LoaderPool() {
    static QThreadPool* pool = [] {
        auto* made = new QThreadPool;
        made->setMaxThreadCount(1);
        return made;
    }();
    return *pool;
}

const IF_WebPages::Hooks& ClientHooks() {
    static const IF_WebPages::Hooks hooks{
        [](QObject* receiver, quint64 session, const QString& command, std::function<void(const QString&)> answered) {
            WebUI_DataBridge::Instance()->WebUIBridgeCall(receiver, session, command, std::move(answered));
        },
        [](const QUrl& url) { OpenUrl(url); },
        [](const QString& line) { LogWriter::Instance()->Write(line, 1); }};
    return hooks;
}

// GUI thread: the module the worker loaded becomes the engine (a load of a library already loaded, and the
// module's factory, which asks nothing slow of the engine yet).
void Settle(const Loaded& loaded) {
    g_state = State::Settled;
    if (g_shareContext)
        qAddPostRoutine(DeleteShareContext);
    QString reasons = loaded.reasons;
    if (!loaded.path.isEmpty()) {
        QLibrary module(loaded.path);
        if (module.load()) {
            if (auto create = reinterpret_cast<Factory>(module.resolve(IF_WebPages::kFactoryName)))
                g_pages = create(&ClientHooks());
        }
        if (g_pages) {
            // What the engine keeps for an account's pages goes with the account's session.
            QObject::connect(AccountSession::Instance(), &AccountSession::signal_ended,
                             QCoreApplication::instance(), [](quint64 serial) { g_pages->EndSession(serial); });
            return;
        }
        reasons += QStringLiteral(" %1: no web pages").arg(loaded.path);
    }
    LogWriter::Instance()->Write(QStringLiteral("the web engine module cannot be loaded:") + reasons, 2);
}

// Hands the engine to the callers that waited for it, each on a turn of its own.
void HandOut() {
    for (Waiter& waiter : std::exchange(g_waiters, {})) {
        if (!waiter.context)
            continue;
        QMetaObject::invokeMethod(
            waiter.context, [ready = std::move(waiter.ready)] { ready(g_pages); }, Qt::QueuedConnection);
    }
}

void StartLoading() {
    g_state = State::Loading;
    auto promise = std::make_shared<std::promise<Loaded>>();
    g_load = promise->get_future().share();
    LoaderPool().start([promise] {
        promise->set_value(LoadOnWorker());
        QCoreApplication* app = QCoreApplication::instance();
        if (!app)
            return; // the program is ending
        QMetaObject::invokeMethod(
            app,
            [] {
                // Get() may have waited for the load and settled already.
                if (g_state != State::Settled)
                    Settle(g_load.get());
                if (!g_pages) {
                    HandOut();
                    return;
                }
                // The engine's own start holds the GUI thread longest (its browser side, and the helper
                // processes it waits for): on a turn of its own, before the views that wait for it.
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(),
                    [] {
                        g_pages->StartEngine();
                        HandOut();
                    },
                    Qt::QueuedConnection);
            },
            Qt::QueuedConnection);
    });
}

} // namespace

void IF_WebPages::GetLater(QObject* context, std::function<void(IF_WebPages* engine)> ready) {
    if (g_state == State::Settled) {
        QMetaObject::invokeMethod(
            context, [ready = std::move(ready)] { ready(g_pages); }, Qt::QueuedConnection);
        return;
    }
    g_waiters.push_back({QPointer<QObject>(context), std::move(ready)});
    if (g_state == State::Idle)
        StartLoading();
}

IF_WebPages* IF_WebPages::Get() {
    if (g_state == State::Idle)
        StartLoading();
    if (g_state == State::Loading)
        Settle(g_load.get());
    return g_pages;
}

bool IF_WebPages::IsLoaded() {
    return g_pages != nullptr;
}

bool IF_WebPages::IsSettled() {
    return g_state == State::Settled;
}
