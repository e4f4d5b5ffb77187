#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>

#include <functional>

// Whether a modal dialog comes back from exec() while a service call of the client is still held: the
// dialog opens, start() (run inside its exec()) makes the client start the call, and the dialog is
// accepted as soon as held() says the test service holds the call's reply. A client that waited for the
// reply on the GUI thread would keep exec() from returning until that wait ended.
//
// The return must also follow the accept within kReturnAfterAcceptMs: a wait that ended only on the client's
// own time-out or idle limit (a minute and more; the signed-in tests stretch the exchange time-out to the
// tests' generous wait) while the service still held the reply would otherwise pass as "returned while
// held". The bound is far above the few milliseconds a return takes on a busy machine.
constexpr qint64 kReturnAfterAcceptMs = 5000;
inline bool DialogReturnsWhileHeld(const std::function<void()>& start, const std::function<bool()>& held) {
    QDialog dialog;
    bool acceptedWhileHeld = false;
    QElapsedTimer sinceAccept;
    QTimer accept;
    accept.setInterval(10);
    QObject::connect(&accept, &QTimer::timeout, &dialog, [&] {
        if (!held())
            return;
        accept.stop();
        acceptedWhileHeld = true;
        sinceAccept.start();
        dialog.accept();
    });
    QTimer::singleShot(0, &dialog, [&] {
        accept.start();
        start();
    });
    const int result = dialog.exec();
    const qint64 returnedAfterMs = sinceAccept.isValid() ? sinceAccept.elapsed() : -1;
    if (returnedAfterMs > kReturnAfterAcceptMs)
        qWarning("DialogReturnsWhileHeld: exec() returned %lld ms after the accept", returnedAfterMs);
    return acceptedWhileHeld && held() && result == QDialog::Accepted && returnedAfterMs >= 0 &&
           returnedAfterMs <= kReturnAfterAcceptMs;
}
