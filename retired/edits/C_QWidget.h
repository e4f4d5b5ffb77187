#pragma once

#include <QWidget>

// Kept for compatibility: nothing in the client creates a C_QWidget.
//
// A plain widget that turns its enter, leave, press and release events into signals instead of handling them.
class C_QWidget : public QWidget {
    Q_OBJECT
public:
    explicit C_QWidget(QWidget* parent = nullptr);

signals:
    void signalsMousePEvent(QMouseEvent* event);
    void signalsMouseREvent(QMouseEvent* event);
    void signalsenterEvent(QEvent* event);
    void signalsleaveEvent(QEvent* event);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
