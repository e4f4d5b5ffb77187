#pragma once

#include <QLabel>

// A label that is clicked with an id. By default its parent sees the press and release too; picture buttons
// turn that off.
class Clickable_QLabel : public QLabel {
    Q_OBJECT
public:
    explicit Clickable_QLabel(QWidget* parent = nullptr);

    void SetPassMouseEvents(bool pass);
    void SetId(int id);

signals:
    void clicked();
    void Iclicked(int id);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int m_id = 0;
    bool m_passMouseEvents = true;
    bool m_pressed = false;
};
