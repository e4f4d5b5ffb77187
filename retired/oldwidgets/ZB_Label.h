#pragma once

#include <QLabel>

class C_IconText;

// Kept for compatibility: nothing in the client creates it.
// A text of an icon-and-text item: after its own handling it hands hover, press and release on to the item,
// so that the item reacts wherever on it the mouse is; a release makes the item emit clicked().
class ZB_Label : public QLabel {
    Q_OBJECT
public:
    explicit ZB_Label(C_IconText* target);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    C_IconText* m_target = nullptr;
};
