/*
 * Passes a page's command to the stored callable, or answers empty without one.
 */
#include "WebPopupBridge.h"

#include <utility>

WebPopupBridge::WebPopupBridge(Call call, QObject* parent) : QObject(parent), m_call(std::move(call)) {}

QString WebPopupBridge::WebUIBridgeCall(QString command) {
    return m_call ? m_call(command) : QString();
}
