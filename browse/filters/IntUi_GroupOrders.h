#pragma once

#include <QMap>
#include <QPair>
#include <QString>
#include <QWidget>

class My_button;
class QGridLayout;

// The row of sort-order picture buttons at the right of an Interior filter bar, 160 x 30. The model orders
// are 1 recommended (the empty key), 2 "coll", 3 "download" and 5 "time"; the album orders put 4 "view" in
// the place of "download". The current order's button is not clickable, so choosing it again sends nothing.
class IntUi_GroupOrders : public QWidget {
    Q_OBJECT

public:
    // The model orders; every change is sent with the group id.
    IntUi_GroupOrders(int groupId, QWidget* parent);
    // The album orders; the middle argument is not read.
    IntUi_GroupOrders(int groupId, int unused, QWidget* parent);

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
    // One entry of the maps: its key for the service, its picture strip and its tool tip.
    void AddOrder(int id, const QString& key, const char* picture, const char* toolTip);
    // The orders of both rows: recommended, collected, time.
    void AddSharedOrders();
    void InitThisUI();

    QGridLayout* grid = nullptr;
    QMap<int, My_button*> buttons;
    QMap<int, QString> keys;
    QMap<int, QPair<QString, QString>> pictures; // id -> (picture, tool tip)
    QWidget* parentWidget = nullptr;
    QString currentKey;
    int groupId = 0;
};
