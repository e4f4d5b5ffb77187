#pragma once

#include <QMap>
#include <QPair>
#include <QString>
#include <QWidget>

class QGridLayout;
class QVBoxLayout;

// The small drop-down list of actions of an editable tile ("编辑", "删除"…), 113 x 83 on the dark panel
// colour, one row per entry in id order. A click on an entry hides the list and reports the entry's id; the
// tile places, shows and hides the list and decides what the ids mean.
class UiCollectionOpenEditButton_ListMenu : public QWidget {
    Q_OBJECT
public:
    // id -> (picture path, text)
    using Entries = QMap<int, QPair<QString, QString>>;

    // The two entries of every editable tile: 1 "编辑" and 2 "删除".
    static Entries EditAndDelete();

    UiCollectionOpenEditButton_ListMenu(QWidget* owner, const Entries& entries);

signals:
    void signal_btn_clicked(int id);

public slots:
    void slot_cbtn_clicked(int id);

private:
    QGridLayout* grid = nullptr;
    QVBoxLayout* rowsBox = nullptr;
    QWidget* panel = nullptr;
    QWidget* owner = nullptr;
};
