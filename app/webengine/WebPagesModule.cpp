// The module's entry: the client loads it with IF_WebPages::Get and reaches the web engine only through it.
#include "EngineView.h"
#include "IF_WebPages.h"

#include <QQuickWindow>
#include <QSGRendererInterface>

// The engine's own start, which it runs by itself only in a program that links it before its application
// object exists. Exported by the engine's library.
namespace QtWebEngineCore {
void initialize();
}

namespace {

// What the engine needs of the application when it comes into the process after the application object:
// the graphics interface of the scene graph its views draw with. The views draw in software, into the
// window's own picture: drawn through OpenGL, a view made its whole window an OpenGL surface, composed whole
// at every repaint (30-90 ms of the GUI thread a frame with a software OpenGL), and the window's copies and
// the OpenGL buffers held some 60 MB of the client while a web page was open. The client's pages (forms,
// lists, the trade centre) need nothing of a graphics card.
void StartEngineLate() {
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QtWebEngineCore::initialize();
}

class WebPages : public IF_WebPages {
public:
    explicit WebPages(const Hooks& hooks) : m_hooks(hooks) {}

    View* CreateView(QWidget* parent, Pages pages, const Events& events) override {
        return new EngineView(parent, pages, events, &m_hooks);
    }

private:
    Hooks m_hooks;
};

} // namespace

extern "C" Q_DECL_EXPORT IF_WebPages* KivCreateWebPages(const IF_WebPages::Hooks* hooks) {
    static WebPages* pages = [hooks] {
        StartEngineLate();
        return new WebPages(hooks ? *hooks : IF_WebPages::Hooks());
    }();
    return pages;
}
