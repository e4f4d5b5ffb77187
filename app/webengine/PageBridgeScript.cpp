#include "PageBridgeScript.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QWebEngineScript>

namespace {

// Runs in the page's own world at document creation, after the web channel's script. The objects cannot
// be replaced by the page, and the channel's class is taken before the page's scripts could change it.
const char kStartUp[] = R"JS(
;(function (own, names, Channel) {
    if (own.indexOf(window.location.origin) < 0 || typeof Channel !== "function")
        return;
    var objects = null;
    var waiting = [];
    function answer(done, text) {
        if (typeof done === "function")
            done(typeof text === "string" ? text : "");
    }
    function forward(name, text, done) {
        var target = objects ? objects[name] : null;
        if (!target || typeof target.WebUIBridgeCall !== "function") {
            answer(done, "");
            return;
        }
        target.WebUIBridgeCall(String(text), function (reply) { answer(done, reply); });
    }
    names.forEach(function (name) {
        var object = {};
        Object.defineProperty(object, "WebUIBridgeCall", {
            enumerable: true,
            value: function (text, done) {
                if (objects)
                    forward(name, text, done);
                else
                    waiting.push([name, text, done]);
            }
        });
        Object.freeze(object);
        Object.defineProperty(window, name, {value: object, enumerable: true});
    });
    function start() {
        if (typeof qt === "undefined" || !qt.webChannelTransport)
            return false;
        new Channel(qt.webChannelTransport, function (channel) {
            objects = channel.objects;
            var calls = waiting;
            waiting = [];
            calls.forEach(function (call) { forward(call[0], call[1], call[2]); });
        });
        return true;
    }
    if (!start())
        document.addEventListener("DOMContentLoaded", start, {once: true});
})(%1, %2, typeof QWebChannel === "function" ? QWebChannel : null);
)JS";

QString ChannelScript() {
    static const QString script = [] {
        QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }();
    return script;
}

QString JsonList(const QStringList& texts) {
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(texts)).toJson(QJsonDocument::Compact));
}

} // namespace

namespace PageBridgeScript {

QString Name() {
    return QStringLiteral("kiv-page-bridge");
}

QWebEngineScript Make(const QStringList& includes, const QStringList& origins, const QStringList& names) {
    QString header = QStringLiteral("// ==UserScript==\n");
    for (const QString& include : includes)
        header += QStringLiteral("// @include ") + include + QLatin1Char('\n');
    header += QStringLiteral("// @run-at document-start\n// ==/UserScript==\n");
    QWebEngineScript script;
    script.setName(Name());
    script.setSourceCode(header + ChannelScript() +
                         QString::fromUtf8(kStartUp).arg(JsonList(origins), JsonList(names)));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(false);
    return script;
}

} // namespace PageBridgeScript
