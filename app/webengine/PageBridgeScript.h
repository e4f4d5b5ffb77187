#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QWebEngineScript;

// The scripts that give the pages of a view's own origins the objects published on the view's web channel
// before their own scripts run: one object per name on window, each with the one call
// WebUIBridgeCall(text[, done]). A call made before the channel is up waits for it; a call the channel
// cannot answer, one whose text is longer than IF_WebPages::kMaxPageCallLength, and one beyond what the page
// may send over time (IF_WebPages::kMaxPageCallBurst), give done "". A page of any other origin gets nothing.
//
// The channel itself lives in a world of the page of its own (World()), where only these scripts run: the
// page's scripts reach the client through the objects alone, so every call is measured before it leaves
// the page. The objects hand their calls to that world as events of the page's document.
namespace PageBridgeScript {

QString Name();
// The world of the page that holds the channel.
quint32 World();
// includes: "@include" patterns of the own origins; origins: the same as location.origin writes them.
QList<QWebEngineScript> Make(const QStringList& includes, const QStringList& origins, const QStringList& names);

} // namespace PageBridgeScript
