#pragma once

#include <QLabel>

// A label whose mouse presses and releases fall through to its parent (the caption of a style-sheet button).
class HJ_QLabel : public QLabel {
    Q_OBJECT
public:
    explicit HJ_QLabel(QWidget* parent = nullptr);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
