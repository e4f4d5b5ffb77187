#pragma once

#include <QStyledItemDelegate>

// Kept for compatibility: nothing in the client creates a C_myDelegate.
//
// An item delegate whose event filter only traces hover moves to a console stream that is switched off.
class C_myDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // The owner is only remembered; the delegate has no Qt parent.
    explicit C_myDelegate(QObject* owner);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    QObject* m_owner = nullptr;
};
