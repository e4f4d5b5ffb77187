#pragma once

// Registers with IF_WidgetMaker the makers of the popup containers and the forms this library gives the
// shell. The client program, tools/screens and the tests that build a shell call it once at start-up.
void RegisterPopupMakers();
