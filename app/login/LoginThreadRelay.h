#pragma once

#include <QObject>
#include <QString>

// What a sign-in says to its window. The window connects to it (queued) before the sign-in is queued; the
// sign-in holds only this object, never the window, so a window that goes away during a sign-in leaves it
// nothing to reach. The sign-in hands it back with deleteLater when it ends.
class LoginThreadRelay : public QObject {
    Q_OBJECT
signals:
    // 1 signed in, 2 refused or failed.
    void send_message(int code);
    // Both services took the account; the catalogue is still to be loaded.
    void signal_signed_in();
    void signal_call_login_after_succ();
    // A new text for the busy line.
    void signal_busy_text(QString text);
};
