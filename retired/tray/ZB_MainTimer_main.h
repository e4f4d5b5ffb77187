#pragma once

// Kept for compatibility: compiled into the client, created by nothing.

#include "ZB_MainTimer.h"

// The main timer under the name of the main window's; it adds nothing.
class ZB_MainTimer_main : public ZB_MainTimer {
    Q_OBJECT

public:
    ZB_MainTimer_main(QObject* parent, int ms);
};
