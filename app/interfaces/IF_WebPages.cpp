#include "IF_WebPages.h"
#include "ClientModules.h"
#include "LogWriter.h"
#include "ShellHelpers.h"
#include "webui/WebUI_DataBridge.h"

#include <QLibrary>
#include <QUrl>

namespace {

using Factory = IF_WebPages* (*)(const IF_WebPages::Hooks*);

IF_WebPages* g_pages = nullptr;
bool g_tried = false;

} // namespace

IF_WebPages* IF_WebPages::Get() {
    if (g_tried)
        return g_pages;
    g_tried = true;
    static const Hooks hooks{
        [](const QString& command) { return WebUI_DataBridge::Instance()->WebUIBridgeCall(command); },
        [](const QUrl& url) { OpenUrl(url); },
        [](const QString& line) { LogWriter::Instance()->Write(line, 1); }};
    QString reasons;
    for (const QString& path : ClientModules::Candidates(QStringLiteral("libkiv_webengine.so"))) {
        QLibrary module(path);
        if (!module.load()) {
            reasons += QLatin1Char(' ') + module.errorString();
            continue;
        }
        if (auto create = reinterpret_cast<Factory>(module.resolve(kFactoryName)))
            g_pages = create(&hooks);
        if (g_pages)
            return g_pages;
        reasons += QStringLiteral(" %1: no web pages").arg(path);
    }
    LogWriter::Instance()->Write(QStringLiteral("the web engine module cannot be loaded:") + reasons, 2);
    return nullptr;
}

bool IF_WebPages::IsLoaded() {
    return g_pages != nullptr;
}
