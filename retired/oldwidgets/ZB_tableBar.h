#pragma once

#include <QLabel>

// Kept for compatibility: nothing in the client creates it.
// A piece of a tab strip: kind 0 is plain grey and lightens under the mouse, kind 1 shows picture A, kinds 2
// and 3 picture B. It swallows presses and emits clicked() at every release.
class ZB_tableBar : public QLabel {
    Q_OBJECT
public:
    // The further argument is not used.
    explicit ZB_tableBar(int kind, int = 0);

signals:
    void clicked();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int m_kind = 0;
};
