#pragma once

#include "C_TextButton.h"

// A text link that is never underlined.
class C_TextButton_A : public C_TextButton {
    Q_OBJECT
public:
    explicit C_TextButton_A(QWidget* parent = nullptr);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};
