// The module's entry: the client loads it with IF_WebPages::GetLater (or Get) and reaches the web engine only
// through it.
#include "EngineView.h"
#include "IF_WebPages.h"
#include "SessionProfiles.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QQuickWindow>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QSGRendererInterface>

// The engine's own start, which it runs by itself only in a program that links it before its application
// object exists. Exported by the engine's library.
namespace QtWebEngineCore {
void initialize();
}

namespace {

// What the engine needs of the application when it comes into the process after the application object:
// the graphics interface of its views' scene graph, and its start (which finds the shared OpenGL context the
// client made before it loaded this module, and keeps it).
//
// The views draw through Qt Quick's software renderer, and the engine then draws its pages without OpenGL.
// Drawn through OpenGL, a view inside a window turned the whole window into an OpenGL surface: every repaint
// of any part of it, a button's as a page switch's, composed the whole window again, which on a machine
// without a graphics processor took 30 to 90 ms of the GUI thread each time. Drawn in software, a view paints
// into the window like any other widget, and a repaint costs what changed. The client's pages are documents,
// with nothing that needs a graphics processor.
void StartEngineLate() {
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QtWebEngineCore::initialize();
}

class WebPages : public IF_WebPages {
public:
    explicit WebPages(const Hooks& hooks) : m_hooks(hooks) {}

    View* CreateView(QWidget* parent, Pages pages, const Events& events, quint64 session) override {
        QWebEngineProfile* profile = m_profiles.Acquire(session);
        // The view's page goes after the view's own destructor (a child of the view): the profile is given back
        // on a later turn, when the page is gone.
        const auto gone = [this, session] {
            if (QCoreApplication* app = QCoreApplication::instance())
                QMetaObject::invokeMethod(
                    app, [this, session] { m_profiles.Release(session); }, Qt::QueuedConnection);
        };
        return new EngineView(parent, pages, events, &m_hooks, {profile, session, gone});
    }

    void EndSession(quint64 session) override { m_profiles.End(session); }
    int SessionsKept() const override { return m_profiles.Living(); }

    void StartEngine() override {
        // Making the engine's own profile starts the engine.
        QWebEngineProfile* profile = QWebEngineProfile::defaultProfile();
        // The engine's first page pays for what the engine sets up once for every page to come (some 20 to 40
        // ms of the GUI thread, twice what a page costs later): paid here, with the start, by a blank page
        // that goes once it has loaded, and not by the first page the user opens.
        auto* first = new QWebEnginePage(profile);
        QObject::connect(first, &QWebEnginePage::loadFinished, first, &QObject::deleteLater);
        // The engine wants its pages gone before its profile, which goes as the application ends.
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, first,
                         [first] { delete first; });
        first->load(QUrl(QStringLiteral("about:blank")));
    }

private:
    Hooks m_hooks;
    SessionProfiles m_profiles;
};

} // namespace

extern "C" Q_DECL_EXPORT IF_WebPages* KivCreateWebPages(const IF_WebPages::Hooks* hooks) {
    static WebPages* pages = [hooks] {
        StartEngineLate();
        return new WebPages(hooks ? *hooks : IF_WebPages::Hooks());
    }();
    return pages;
}
