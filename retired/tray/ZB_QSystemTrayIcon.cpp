/*
 * Hands the parent to the base; the icon starts hidden.
 */
#include "ZB_QSystemTrayIcon.h"

ZB_QSystemTrayIcon::ZB_QSystemTrayIcon(QObject* parent) : QSystemTrayIcon(parent) {}
