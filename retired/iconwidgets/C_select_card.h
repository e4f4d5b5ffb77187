#pragma once

#include <QWidget>

class QGridLayout;
class QLabel;

// Kept for compatibility: nothing in the client creates it.
// A selectable card of 80 x 34 with a caption. A press emits clicked(id) unless the card is selected; hover
// changes its picture only while it is not selected.
class C_select_card : public QWidget {
    Q_OBJECT
public:
    C_select_card(QWidget* owner, int id);

    void SetText(const QString& text);
    void Select();
    void Unselect();
    bool IsSelected() const { return m_selected; }
    void SetId(int id);
    int Id() const { return m_id; }

signals:
    void clicked(int id);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QGridLayout* m_grid = nullptr;
    int m_id = 0;
    bool m_selected = false;
    QLabel* m_caption = nullptr;
    QWidget* m_owner = nullptr;
};
