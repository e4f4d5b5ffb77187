#pragma once

#include <QWidget>

class My_button;
class QGridLayout;
class QLabel;
class ZB_From;

// Kept for compatibility: nothing in the client creates it.
// The title bar of a ZB_From: its close button closes (or folds) the owner, and dragging the bar drags the
// owner. Only a bar of kind 1 lays out its left label, title and close button; the other kinds stay empty.
class QDialogtopbar : public QWidget {
    Q_OBJECT
public:
    QDialogtopbar(ZB_From* owner, int kind);

    // Kind 1 only: the other kinds have no title label and ignore the title.
    void SetTitle(const QString& title);
    // The button of kind 1, 2 or 3 (made with the bar, never placed); null for any other kind.
    My_button* GetButton(int kind) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QLabel* m_leftLabel = nullptr;
    QLabel* m_spareLabel = nullptr;
    ZB_From* m_owner = nullptr;
    My_button* m_closeButton = nullptr;
    QLabel* m_titleLabel = nullptr;
    My_button* m_buttons[3] = {nullptr, nullptr, nullptr};
};
