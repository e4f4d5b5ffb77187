#pragma once

#include "My_button.h"

class QGraphicsDropShadowEffect;

// A picture-strip button whose picture never changes with the mouse and that always lets its parent see the
// release. It emits Dclicked(long) and clicked(), never Iclicked(int).
class My_button_Style_B : public My_button {
    Q_OBJECT
public:
    My_button_Style_B(int stateCount, QWidget* parent = nullptr);

    // A grey shadow, offset (1, 3), blur radius 5.
    void AddDropShadow();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QGraphicsDropShadowEffect* m_shadow = nullptr;
};
