#pragma once

#include <QString>

// The one check of every HTTP wait of the client (DataDriver's exchanges, the multipart uploads): a wait on
// the GUI thread would hold every wait beneath it (a dialog's exec(), another local loop) until the reply or
// the time-out. On the GUI thread the wait is logged, and where KIV_GUI_THREAD_CALLS is "fatal" (every test)
// the process ends with a fatal message naming the address's path (DataDriver::GuiThreadCallsFatal). Off it,
// nothing. Call it right before the wait; the query and body are never said, as they may hold a secret.
void CheckWaitOffGuiThread(const QString& address);
