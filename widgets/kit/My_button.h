#pragma once

#include <QLabel>
#include <QPixmap>
#include <QString>

class QEnterEvent;

// A label that shows one frame of a horizontal picture strip per state: 1 normal, 2 hover, 3 pressed, any
// further frame only on request. It can paint a number badge on the picture or on a small disc in its
// bottom-right corner. With stateCount -1 it is a framed text button that has no strip.
//
// A click is a press and a release without leaving the button in between.
class My_button : public QLabel {
    Q_OBJECT
public:
    My_button(int stateCount, QWidget* parent = nullptr);

    void SetStateCount(int n);
    // Loads the strip and calls SetImage with it, also when it did not load (the button is then 0 x 0).
    void SetImageFile(const QString& path);
    // Starts at state 0 and fixes the button to the size of one frame.
    void SetImage(const QPixmap& picture);
    // Shows frame n; a number outside 1 .. stateCount shows frame 1 while GetState still answers n.
    void SetState(int n);
    int GetState() const { return m_state; }
    void Refresh();
    // n <= 0 paints no badge. onPicture: white digits right on the picture (at most "99"); else on a disc.
    void SetBadgeCount(int n, bool onPicture);
    void SetClickable(bool clickable);
    void SetToolTipText(const QString& text);
    // true: press and release also reach the parent widget (a button inside a list row).
    void SetPassMouseEvents(bool pass);
    void SetData(long data);
    void SetId(int id);
    int GetId() const { return m_id; }
    void MoveTo(int x, int y);
    void EmitClicked();

signals:
    void clicked();
    void Dclicked(long data);
    void Iclicked(int id);
    void mouseIn();
    void mouseOut();
    void dowm_clicked();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    bool m_toolTipSet = false;
    int m_state = 0;
    int m_badge = 0;
    int m_id = 0;
    bool m_passMouseEvents = false;
    int m_stateCount = 1;
    QPixmap m_strip;
    bool m_clickable = true;
    bool m_badgeOnPicture = false;
    long m_data = 0;
    bool m_pressed = false;

private:
    void paintBadge(QPixmap& frame) const;
};
