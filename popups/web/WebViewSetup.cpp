#include "WebViewSetup.h"

#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace WebViewSetup {

void Prepare(QWebEngineView* view, ScrollBars bars) {
    QWebEngineSettings* settings = view->settings();
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    view->setContextMenuPolicy(Qt::NoContextMenu);
    if (bars == ScrollBars::None) {
        settings->setAttribute(QWebEngineSettings::ShowScrollBars, false);
    } else if (bars == ScrollBars::NoHorizontal) {
        // The engine turns scroll bars on or off only both at once; one axis goes through the page's style.
        QWebEngineScript noHorizontal;
        noHorizontal.setName(QStringLiteral("kiv-no-horizontal-scroll-bar"));
        noHorizontal.setInjectionPoint(QWebEngineScript::DocumentReady);
        noHorizontal.setWorldId(QWebEngineScript::ApplicationWorld);
        noHorizontal.setRunsOnSubFrames(false);
        noHorizontal.setSourceCode(
            QStringLiteral("(function(){var s=document.createElement('style');"
                           "s.textContent='html,body{overflow-x:hidden !important;}';"
                           "(document.head||document.documentElement).appendChild(s);})();"));
        view->page()->scripts().insert(noHorizontal);
    }
}

} // namespace WebViewSetup
