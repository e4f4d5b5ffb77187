#pragma once

#include <QMap>
#include <QPair>
#include <QString>
#include <QWidget>

class My_button;
class QGridLayout;

// The Interior model sort orders, a 160 x 30 row of picture buttons: 1 recommended (key ""), 2 "coll",
// 3 "download", 5 "time". The current order's button is not clickable, so choosing it again sends nothing.
// Stands in for the Interior edition's own order row until that edition's pages land.
class IntUi_GroupOrders : public QWidget {
    Q_OBJECT

public:
    IntUi_GroupOrders(int groupId, QWidget* parent);

    // Marks the order without a signal.
    void SetCurrentOrder(int id);
    // The recommended order again, without a signal.
    void ResetOrder();
    QString GetCurrentKey() const { return currentKey; }
    My_button* Button(int id) const { return buttons.value(id); }

signals:
    void signal_sort_key_changed(int groupId, int id, QString sortKey);

public slots:
    void slot_order_button_clicked(int id);

private:
    QGridLayout* grid = nullptr;
    QMap<int, My_button*> buttons;
    QMap<int, QString> keys;
    QMap<int, QPair<QString, QString>> pictures; // id -> (picture, tool tip)
    QWidget* parentWidget = nullptr;
    QString currentKey;
    int groupId = 0;
};
