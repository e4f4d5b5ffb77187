#pragma once

#include <QLineEdit>

class QLabel;

// Kept for compatibility: nothing in the client creates a MyQLineEdit.
//
// A search line edit with a grey placeholder label inside it: hidden while the edit has focus, shown again
// after focus loss only when the edit is empty.
class MyQLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit MyQLineEdit(QWidget* parent = nullptr);

    void SetPlaceholder(const QString& text);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QLabel* m_placeholder = nullptr;
};
