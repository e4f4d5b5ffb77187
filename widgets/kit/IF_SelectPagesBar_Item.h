#pragma once

#include <QLabel>

class IF_SelectPagesBar;

// One cell of a page bar. Types: 0 a page number, 1 previous page, 2 next page, 3 a gap (disabled, never
// clicked). The cell of the current page ignores the mouse.
class IF_SelectPagesBar_Item : public QLabel {
    Q_OBJECT
public:
    explicit IF_SelectPagesBar_Item(IF_SelectPagesBar* owner);

    virtual void Build() = 0;
    virtual void SetNumber(int number, int type) = 0;
    virtual void ApplyStyle(bool current) = 0;

    int GetNumber() const { return m_number; }

    // The looks of a cell's labels, as their "look" property names them to the bar's style sheet.
    enum Look { kLookNormal = 0, kLookHover = 1, kLookCurrent = 2, kLookGap = 3 };

signals:
    void clicked();
    void signal_this_clicked(int type, int number);

public slots:
    void slot_this_clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Wires the cell's click to the owner bar; Build calls it.
    void ConnectClicks();
    // The two labels every look stacks: a border under a centred text, each of the given size.
    void MakeLabels(const QSize& size);
    // Gives a label a look of the bar's one style sheet. A label of its own sheet was parsed and polished at
    // every change, a dozen per bar; a property re-polishes only the label whose look changed, and nothing
    // before it is first shown.
    static void SetLook(QWidget* label, int look);

    IF_SelectPagesBar* m_owner = nullptr;
    int m_number = 0;
    int m_type = 0;
    bool m_isCurrent = false;
    bool m_pressed = false;
    bool m_wasClicked = false;
    QLabel* m_borderLabel = nullptr;
    QLabel* m_textLabel = nullptr;
};
