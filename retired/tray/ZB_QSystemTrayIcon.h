#pragma once

// Kept for compatibility: compiled into the client, created by nothing. The client's tray icon belongs to
// the main window.

#include <QSystemTrayIcon>

class QEvent;

// A tray icon that declares an enter and a leave signal; nothing emits them.
class ZB_QSystemTrayIcon : public QSystemTrayIcon {
    Q_OBJECT

public:
    explicit ZB_QSystemTrayIcon(QObject* parent);

signals:
    void signal_enterEvent(QEvent* event);
    void signal_leaveEvent(QEvent* event);
};
