#pragma once

#include <QLabel>
#include <QPixmap>

class QEnterEvent;

// The updater's picture-strip button: a label showing one frame of a strip of pictureCount frames side by
// side. Frame 2 shows under the mouse, frame 3 while pressed (for counts 2 and 3); -1 selects a framed text
// mode. A release after a press on the button emits clicked().
class My_button : public QLabel {
    Q_OBJECT
public:
    explicit My_button(int pictureCount);

    void SetImage(const QPixmap& strip);
    void SetState(int n);
    int State() const { return m_state; }
    void SetPictureCount(int count) { m_pictureCount = count; }
    void SetData(int data) { m_data = data; }
    void SetToolTipText(const QString& text);
    void ResetToolTipFlag() { m_hasToolTip = false; }
    void SetClickable(bool clickable);
    void MoveTo(int x, int y);

signals:
    void clicked();
    void Dclicked(long data);
    void mouseIn();
    void mouseOut();
    void dowm_clicked();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_hasToolTip = false;
    int m_state = 0;
    int m_data = 0;
    int m_pictureCount = 1;
    QPixmap m_strip;
    bool m_pressed = false;
    bool m_clickable = true;
};
