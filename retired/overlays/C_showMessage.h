#pragma once

#include <QWidget>

class QGridLayout;
class QLabel;

// Kept for compatibility: nothing in the client creates it.
// A toast of 21 pixels height with rounded ends that fades out over 3 seconds and then closes.
class C_showMessage : public QWidget {
    Q_OBJECT
public:
    explicit C_showMessage(QWidget* parent = nullptr);
    ~C_showMessage() override;

    void ShowMessage(const QString& text);
    // Shows the toast and waits, on the calling thread, one second per remaining count (the count is never
    // raised, so it does not wait); then emits signalUnshow() unless the toast is being destroyed.
    void ShowCountdown();
    bool IsShowing() const { return m_showing; }
    QString Text() const;

signals:
    void signalUnshow();

public slots:
    void slotUnshow();

private:
    QLabel* m_middle = nullptr;
    QLabel* m_left = nullptr;
    QLabel* m_right = nullptr;
    QGridLayout* m_grid = nullptr;
    bool m_showing = false;
    int m_remaining = 0;
};
