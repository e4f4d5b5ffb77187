#pragma once

#include <QPointer>

class QWidget;

// Shows what a step shows under one widget in a single show of that widget. Qt asks the display server where
// the pointer is each time a widget appears inside a shown window the pointer was last over (to send the enter
// and leave events a new widget under it calls for): one round trip to the server per row a list shows, and on
// a machine whose cores the server waits for, a page of rows held the GUI thread 40-100 ms in those waits. A
// widget shown while its parent is hidden costs no round trip, and the parent's show asks once for all.
//
// While one lives, `container` is hidden (when it was shown, and is not a window); it shows again as the
// object goes, with the focus back where it was inside it. Nothing is painted in between: both happen within
// the same call. GUI thread only.
class ShowTogether {
public:
    explicit ShowTogether(QWidget* container);
    ~ShowTogether();
    ShowTogether(const ShowTogether&) = delete;
    ShowTogether& operator=(const ShowTogether&) = delete;

private:
    QPointer<QWidget> m_container;
    QPointer<QWidget> m_focus;
    bool m_hid = false;
};
