#pragma once

#include <functional>

// Runs the click signals of a button. A slot connected to them that throws must not take the button (or the
// window's event loop) down with it: the exception ends here, leaves the line "catch_error" in the log, and
// the button keeps working.
void EmitClickSignalsGuarded(const std::function<void()>& emits);
