// The module's entry: the client loads it with IF_WebPages::Get and reaches the web engine only through it.
#include "IF_WebPages.h"
#include "WebUI_BridgePage.h"

#include <QWebEngineView>

namespace {

class WebPages : public IF_WebPages {
public:
    explicit WebPages(const Hooks& hooks) : m_hooks(hooks) {}

    QWidget* CreateClientPageView(QWidget* parent) override {
        auto* view = new QWebEngineView(parent);
        WebUI_BridgePage::InstallOn(view, &m_hooks);
        return view;
    }

    void PublishObject(QWidget* view, const QString& name, QObject* object) override {
        if (auto* page = BridgePageOf(view))
            page->PublishObject(name, object);
    }

    void Load(QWidget* view, const QUrl& url) override {
        if (auto* web = qobject_cast<QWebEngineView*>(view))
            web->load(url);
    }

private:
    static WebUI_BridgePage* BridgePageOf(QWidget* view) {
        auto* web = qobject_cast<QWebEngineView*>(view);
        return web ? qobject_cast<WebUI_BridgePage*>(web->page()) : nullptr;
    }

    Hooks m_hooks;
};

} // namespace

extern "C" Q_DECL_EXPORT IF_WebPages* KivCreateWebPages(const IF_WebPages::Hooks* hooks) {
    static WebPages pages(hooks ? *hooks : IF_WebPages::Hooks());
    return &pages;
}
