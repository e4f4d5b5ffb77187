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
// the graphics interface of its scene graph and the shared OpenGL context of its views.
void StartEngineLate() {
    const QSGRendererInterface::GraphicsApi api = QQuickWindow::graphicsApi();
    if (api != QSGRendererInterface::OpenGLRhi && api != QSGRendererInterface::Vulkan)
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGLRhi);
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
