#pragma once

#include <QString>

#include <functional>

class QObject;
class QUrl;
class QWidget;

// The web engine as the client's pages see it. The engine is large and slow to start, so no library the
// program links pulls it in: it lives in the module "kiv_webengine", which Get() loads the first time a page
// shows web content. Only such a page pays for it; a client that never shows one never starts it.
class IF_WebPages {
public:
    // What the module needs of the client, handed over when it is loaded.
    struct Hooks {
        // The data bridge's answer to one command of one of the client's own pages.
        std::function<QString(const QString& command)> bridgeCall;
        // Opens an address in the system browser.
        std::function<void(const QUrl& url)> openInBrowser;
    };

    virtual ~IF_WebPages() = default;

    // A web view for the client's own pages under "qrc:/webui/": its page publishes the data bridge as
    // "ClientDataBrige" on a web channel and never leaves those pages (an http or https link the user
    // clicks opens in the system browser). The view is a QWebEngineView; its signals are reached by name.
    virtual QWidget* CreateClientPageView(QWidget* parent) = 0;
    // Publishes one more object of the hosting window (such as "ParentWidget") on the view's channel.
    virtual void PublishObject(QWidget* view, const QString& name, QObject* object) = 0;
    virtual void Load(QWidget* view, const QUrl& url) = 0;

    // The engine, loaded and started on the first call; null when the module cannot be loaded (the
    // reason is logged once). GUI thread.
    static IF_WebPages* Get();
    // Whether the module has been loaded in this process.
    static bool IsLoaded();

    // The name of the function the module exports: IF_WebPages* (const Hooks*).
    static constexpr const char* kFactoryName = "KivCreateWebPages";
};
