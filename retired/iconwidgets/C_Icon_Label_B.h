#pragma once

#include "C_Icon_Label_A.h"

// Kept for compatibility: nothing in the client creates it.
// A row like C_Icon_Label_A with a point icon on a plain background: it does not react to hover, shows its
// text plain, and a press emits clicked(id) also while it is selected.
class C_Icon_Label_B : public C_Icon_Label_A {
    Q_OBJECT
public:
    C_Icon_Label_B(const QString& text, QWidget* owner, int id);

    void SetText(const QString& text);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};
