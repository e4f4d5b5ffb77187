#pragma once

#include <QString>
#include <QStringList>

class QWebEngineScript;

// The script that gives the pages of a view's own origins the objects published on the view's web channel
// before their own scripts run: the web channel's script, then one object per name on window, each with
// the one call WebUIBridgeCall(text[, done]). A call made before the channel is up waits for it; a call
// the channel cannot answer gives done "". A page of any other origin gets nothing.
namespace PageBridgeScript {

QString Name();
// includes: "@include" patterns of the own origins; origins: the same as location.origin writes them.
QWebEngineScript Make(const QStringList& includes, const QStringList& origins, const QStringList& names);

} // namespace PageBridgeScript
