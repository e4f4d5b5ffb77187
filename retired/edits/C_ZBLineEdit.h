#pragma once

#include <QLineEdit>

// Kept for compatibility: nothing in the client creates a C_ZBLineEdit.
//
// A line edit that reports its focus changes after handling them.
class C_ZBLineEdit : public QLineEdit {
    Q_OBJECT
public:
    C_ZBLineEdit();

signals:
    void signal_focusIn(QFocusEvent* event);
    void signal_focusOut(QFocusEvent* event);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};
