/*
 * Passes parent and interval on; the base constructor starts the timer.
 */
#include "ZB_MainTimer_main.h"

ZB_MainTimer_main::ZB_MainTimer_main(QObject* parent, int ms) : ZB_MainTimer(parent, ms) {}
