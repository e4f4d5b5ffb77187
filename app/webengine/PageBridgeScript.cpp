/*
 * Carries calls from a page to the published objects and the answers back, by two scripts in two
 * worlds of the page. A call of WebUIBridgeCall in the page's own world becomes a document event
 * with a JSON text. The script in the channel's world checks and meters it, queues it until the
 * channel is up, sends it on, and returns the reply as a second event. The worlds share the
 * document but no script values, so events with plain texts are the link. Make fills the two
 * templates with origins, names and limits.
 */
#include "PageBridgeScript.h"
#include "IF_WebPages.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QWebEngineScript>

namespace {

// The page's events that carry a call to the channel's world and its answer back, each a JSON text:
// [id, name, text] and [id, answer].
const char kCallEvent[] = "kiv-bridge-call";
// The channel side sends this event and the page side listens for it. An answer finds its caller
// by id, in whatever order answers come; one whose id is not pending, because the call gave no
// done or was answered already, is dropped.
const char kAnswerEvent[] = "kiv-bridge-answer";

// Runs in the channel's world at document creation, after the web channel's script; the page's scripts
// never run there. It checks each call again, since a page may send the event itself, and it bounds what the
// document sends over time (IF_WebPages::kMaxPageCallBurst): the page cannot reach what it counts. A new
// document starts afresh here; the view keeps the bound across documents (EngineView).
const char kChannelSide[] = R"JS(
;(function (own, names, limit, callEvent, answerEvent, Channel, burst, rate, cost) {
    if (own.indexOf(window.location.origin) < 0 || typeof Channel !== "function")
        return;
    var transport = null; // the one the channel below was made on
    var objects = null;   // the channel's objects, once it is up
    var waiting = [];     // calls as [id, name, text] until then
    var waitingSize = 0;  // what they count
    // What the page may still send at once: it fills up at rate a second, to burst at most.
    var budget = burst;
    var clock = performance;
    var filled = clock.now();
    var warned = false;
    function spend(size) {
        var now = clock.now();
        budget = Math.min(burst, budget + Math.max(0, now - filled) * rate / 1000);
        filled = now;
        if (size > budget || waitingSize + size > burst)
            return false;
        budget -= size;
        return true;
    }
    var polling = false;
    var delay = 10;
    // Calls sent on the channel whose answers have not come: the ids of the page's calls.
    var sent = Object.create(null);
    var sentCount = 0;
    var watching = false;
    function answer(id, text) {
        document.dispatchEvent(new CustomEvent(answerEvent,
            {detail: JSON.stringify([id, typeof text === "string" ? text : ""])}));
    }
    function forward(call) {
        var target = objects[call[1]];
        if (!target || typeof target.WebUIBridgeCall !== "function") {
            answer(call[0], "");
            return;
        }
        var id = call[0];
        sent[id] = true;
        ++sentCount;
        target.WebUIBridgeCall(call[2], function (reply) {
            if (!(id in sent))
                return;
            delete sent[id];
            --sentCount;
            answer(id, reply);
        });
        watch();
    }
    // A channel taken away takes with it every call on its way and every answer on its way back: those
    // calls are answered "" then, as calls the client refused, so that no page waits for them for ever.
    function dropSent() {
        var ids = Object.keys(sent);
        sent = Object.create(null);
        sentCount = 0;
        ids.forEach(function (id) { answer(Number(id), ""); });
    }
    function current() {
        return typeof qt !== "undefined" && qt.webChannelTransport ? qt.webChannelTransport : null;
    }
    // Nothing tells this world that the channel went: while calls are on their way, look now and then.
    function watch() {
        if (watching || sentCount === 0)
            return;
        watching = true;
        setTimeout(function () {
            watching = false;
            if (current() !== transport)
                pump();
            watch();
        }, 100);
    }
    // The client gives the page the channel's transport while it shows or is about to show the page, and
    // takes it away while the view heads elsewhere; one given again is a new one. Calls wait for a channel
    // on the transport there is.
    function pump() {
        var now = current();
        if (now !== transport && sentCount > 0)
            dropSent();
        if (now && now !== transport) {
            transport = now;
            objects = null;
            new Channel(now, function (channel) {
                if (transport !== now)
                    return;
                objects = channel.objects;
                pump();
            });
        }
        if (objects && now === transport) {
            delay = 10;
            var calls = waiting;
            waiting = [];
            waitingSize = 0;
            calls.forEach(forward);
        } else if (waiting.length && !polling) {
            polling = true;
            setTimeout(function () {
                polling = false;
                pump();
            }, delay);
            delay = Math.min(2 * delay, 500);
        }
    }
    document.addEventListener(callEvent, function (event) {
        var detail = event.detail;
        // JSON writes a character in six at most.
        if (typeof detail !== "string" || detail.length > 6 * limit + 1024)
            return;
        var call;
        try {
            call = JSON.parse(detail);
        } catch (e) {
            return;
        }
        if (!Array.isArray(call) || call.length !== 3 || typeof call[0] !== "number" ||
            names.indexOf(call[1]) < 0 || typeof call[2] !== "string")
            return;
        if (call[2].length > limit) {
            answer(call[0], "");
            return;
        }
        var size = call[2].length + cost;
        if (!spend(size)) {
            if (!warned) {
                warned = true;
                console.warn(call[1] + ".WebUIBridgeCall: the page sends more than " + rate +
                    " characters a second; its calls beyond that are refused");
            }
            answer(call[0], "");
            return;
        }
        waiting.push(call);
        waitingSize += size;
        pump();
    });
    pump();
})(%1, %2, %3, %4, %5, typeof QWebChannel === "function" ? QWebChannel : null, %6, %7, %8);
)JS";

// Runs in the page's own world at document creation, before the page's scripts: the objects, which
// cannot be replaced by the page. What it uses of the page's world is taken before the page could change
// it. A text over the limit is answered at once and never leaves this world.
const char kPageSide[] = R"JS(
;(function (own, names, limit, callEvent, answerEvent) {
    if (own.indexOf(window.location.origin) < 0)
        return;
    var page = document;
    var send = EventTarget.prototype.dispatchEvent;
    var listen = EventTarget.prototype.addEventListener;
    var Custom = CustomEvent;
    var write = JSON.stringify;
    var read = JSON.parse;
    var later = setTimeout;
    var warn = console.warn;
    var next = 0;
    var pending = Object.create(null);
    listen.call(page, answerEvent, function (event) {
        var reply;
        try {
            reply = read(event.detail);
        } catch (e) {
            return;
        }
        if (!reply || typeof reply[0] !== "number" || !(reply[0] in pending))
            return;
        var done = pending[reply[0]];
        delete pending[reply[0]];
        done(typeof reply[1] === "string" ? reply[1] : "");
    });
    names.forEach(function (name) {
        var object = {};
        Object.defineProperty(object, "WebUIBridgeCall", {
            enumerable: true,
            value: function (text, done) {
                var answered = typeof done === "function" ? done : null;
                text = String(text);
                if (text.length > limit) {
                    warn.call(console, name + ".WebUIBridgeCall: a text of more than " + limit +
                        " characters is refused");
                    if (answered)
                        later(function () { answered(""); }, 0);
                    return;
                }
                var id = ++next;
                if (answered)
                    pending[id] = answered;
                send.call(page, new Custom(callEvent, {detail: write([id, name, text])}));
            }
        });
        Object.freeze(object);
        Object.defineProperty(window, name, {value: object, enumerable: true});
    });
})(%1, %2, %3, %4, %5);
)JS";

// The text of Qt's qwebchannel.js, which defines QWebChannel, read at the first call and kept for
// later ones. If it cannot be opened, the empty text is kept too, and the channel side then gets
// null for QWebChannel and returns at its start.
QString ChannelScript() {
    static const QString script = [] {
        QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }();
    return script;
}

// The texts as a JSON array, which is also a script literal; quotes and backslashes come out
// escaped, so each text stays one string. An empty list gives [], and with no origins both scripts
// return at their first check.
QString JsonList(const QStringList& texts) {
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(texts)).toJson(QJsonDocument::Compact));
}

// One text as a quoted script string. The JSON document takes an array here, so the text is
// wrapped in one and the brackets are cut off again: kiv-bridge-call becomes ["kiv-bridge-call"],
// then "kiv-bridge-call" with its quotes.
QString JsonText(const char* text) {
    return QString::fromUtf8(QJsonDocument(QJsonArray{QString::fromUtf8(text)}).toJson(QJsonDocument::Compact))
        .mid(1)
        .chopped(1);
}

QWebEngineScript MakeOne(const QString& header, const QString& source, quint32 world) {
    QWebEngineScript script;
    // Both scripts carry one name, so a search for Name() finds the pair.
    script.setName(PageBridgeScript::Name());
    script.setSourceCode(header + source);
    // The page side has to take dispatchEvent, JSON and the rest, and define its objects, before a
    // script of the page can replace them.
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(world);
    // The main frame only: a frame inside the page gets no objects, even one of an own origin.
    script.setRunsOnSubFrames(false);
    return script;
}

} // namespace

namespace PageBridgeScript {

QString Name() {
    return QStringLiteral("kiv-page-bridge");
}

// A world apart from MainWorld, where the page's scripts run. The channel has to be given to the
// page in this same world, since the channel side looks for qt.webChannelTransport there.
quint32 World() {
    return QWebEngineScript::ApplicationWorld;
}

// The engine picks the pages by includes, and each script then compares location.origin with
// origins itself, so both lists have to describe the same origins.
QList<QWebEngineScript> Make(const QStringList& includes, const QStringList& origins, const QStringList& names) {
    QString header = QStringLiteral("// ==UserScript==\n");
    for (const QString& include : includes)
        header += QStringLiteral("// @include ") + include + QLatin1Char('\n');
    header += QStringLiteral("// @run-at document-start\n// ==/UserScript==\n");
    // A text of exactly this length still passes on both sides; one character more is refused.
    const QString limit = QString::number(IF_WebPages::kMaxPageCallLength);
    const QString callEvent = JsonText(kCallEvent);
    const QString answerEvent = JsonText(kAnswerEvent);
    // The eight texts fill %1 to %8 in this order and in one pass, so a percent sign within a name
    // is not taken for a place. The last three are the burst, the rate and the cost of a call:
    // with a cost of 100, a text of 400 characters would take 500 from the budget. While calls
    // wait for a channel, the script looks again after 10, 20, 40, 80, 160 and 320 ms, then every
    // 500 ms.
    const QString channelSide =
        QString::fromUtf8(kChannelSide)
            .arg(JsonList(origins), JsonList(names), limit, callEvent, answerEvent,
                 QString::number(IF_WebPages::kMaxPageCallBurst),
                 QString::number(IF_WebPages::kMaxPageCallCharactersPerSecond),
                 QString::number(IF_WebPages::kPageCallCost));
    // The page side takes the first five only. It keeps no budget, so a call beyond the budget
    // still leaves this world and is answered "" from the other.
    const QString pageSide =
        QString::fromUtf8(kPageSide).arg(JsonList(origins), JsonList(names), limit, callEvent, answerEvent);
    // ChannelScript stands before the channel side in one source, because that side looks for
    // QWebChannel as it runs. Neither script sends a call while it sets itself up, so it makes no
    // difference which of the two runs first.
    return {MakeOne(header, ChannelScript() + channelSide, World()),
            MakeOne(header, pageSide, QWebEngineScript::MainWorld)};
}

} // namespace PageBridgeScript
