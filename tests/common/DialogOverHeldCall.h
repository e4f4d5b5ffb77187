#pragma once

#include <QDialog>
#include <QTimer>

#include <functional>

// Whether a modal dialog comes back from exec() while a service call of the client is still held: the
// dialog opens, start() (run inside its exec()) makes the client start the call, and the dialog is
// accepted as soon as held() says the test service holds the call's reply. A client that waited for the
// reply on the GUI thread would keep exec() from returning until that wait ended.
inline bool DialogReturnsWhileHeld(const std::function<void()>& start, const std::function<bool()>& held) {
    QDialog dialog;
    bool acceptedWhileHeld = false;
    QTimer accept;
    accept.setInterval(10);
    QObject::connect(&accept, &QTimer::timeout, &dialog, [&] {
        if (!held())
            return;
        accept.stop();
        acceptedWhileHeld = true;
        dialog.accept();
    });
    QTimer::singleShot(0, &dialog, [&] {
        accept.start();
        start();
    });
    const int result = dialog.exec();
    return acceptedWhileHeld && held() && result == QDialog::Accepted;
}
