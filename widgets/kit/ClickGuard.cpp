/*
 * Calls the callback inside a catch-all; a throw ends it there, so signals it had still to emit
 * are skipped.
 */
#include "ClickGuard.h"
#include "LogWriter.h"

#include <QString>

void EmitClickSignalsGuarded(const std::function<void()>& emits) {
    try {
        emits();
    } catch (...) {
        LogWriter::Instance()->Write(QStringLiteral("catch_error"), 2);
    }
}
