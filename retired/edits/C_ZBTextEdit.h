#pragma once

#include <QString>
#include <QTextEdit>

// Kept for compatibility: nothing in the client creates a C_ZBTextEdit.
//
// A text edit that reports its focus changes and sends on Return or Enter: send mode 1 sends on the key
// alone, mode 2 (the default) only with Ctrl held, any other mode never. A key that does not send starts a
// new line.
class C_ZBTextEdit : public QTextEdit {
    Q_OBJECT
public:
    explicit C_ZBTextEdit(QWidget* parent = nullptr);

    void SetSendMode(int mode);
    QString PlainText() const;

signals:
    void signal_focusIn(QFocusEvent* event);
    void signal_focusOut(QFocusEvent* event);
    void triggerSignal();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int m_sendMode = 2;
};
