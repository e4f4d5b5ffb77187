#pragma once

#include <QWidget>

class MenuItemDataModel;
class QLabel;

// A one-line menu row with the entry's name, for the collections menu while no library makes the side bar's
// rows. It answers the same calls by name as those rows: SetItemData, SetSelectedIfId, ClearSelected, and
// emits signal_this_clicked(0, id, entry) when clicked.
class MiniMenuRowStandIn : public QWidget {
    Q_OBJECT
public:
    explicit MiniMenuRowStandIn(QWidget* parent);

    bool IsSelected() const { return m_selected; }

signals:
    void signal_this_clicked(int first, int id, MenuItemDataModel* item);

public slots:
    void SetItemData(int id, MenuItemDataModel* item, int);
    void SetSelectedIfId(int id);
    void ClearSelected();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void ApplyLook();

    QLabel* m_text = nullptr;
    MenuItemDataModel* m_item = nullptr;
    int m_id = 0;
    bool m_selected = false;
    bool m_pressed = false;
};
