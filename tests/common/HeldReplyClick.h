#pragma once

#include <QDialog>
#include <QTimer>

#include <functional>

// Makes a click that starts a service call inside the event loop of a modal dialog, as a click can come in
// any local loop of the window, and has the dialog accepted on the turn after the click began. Returns once
// the dialog's exec() has returned, and whether the click had returned by then.
//
// A click that waited for the service in a loop of its own would sit on top of the dialog's loop: the
// dialog, though accepted, would leave exec() only after the reply or the request's time-out. So a test
// that holds the reply at the test service sees, with this returning, that neither waited: the reply is
// still held, and nothing of it shows yet.
inline bool ClickInsideModalDialog(const std::function<void()>& click) {
    QDialog dialog;
    bool returned = false;
    QTimer::singleShot(0, &dialog, [&] {
        QTimer::singleShot(0, &dialog, &QDialog::accept);
        click();
        returned = true;
    });
    dialog.exec();
    return returned;
}
