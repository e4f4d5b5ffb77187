#pragma once

#include <QPointer>
#include <QWidget>

// A transparent layer that hands mouse presses and moves straight to another widget's handlers (so a child
// area can drag its window); releases stay here. Without a target it swallows them.
class BridgingDragWidget : public QWidget {
    Q_OBJECT
public:
    explicit BridgingDragWidget(QWidget* parent = nullptr);

    void SetTarget(QWidget* target);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QPointer<QWidget> m_target;
};
