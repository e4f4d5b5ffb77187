#pragma once

#include <QList>
#include <QMap>
#include <QMutex>
#include <QPair>
#include <QString>
#include <QWidget>

class My_button;
class QGridLayout;

// The icon menu of the Interior left column: one three-picture button per entry (page id or action id and
// picture), three to a row. A click reports the entry's id.
class IntMiniMainMenu : public QWidget {
    Q_OBJECT
public:
    using Entry = QPair<int, QString>;

    IntMiniMainMenu(const QList<Entry>& entries, QWidget* parent = nullptr);

    // The button of an entry id; null for an id the menu lacks.
    My_button* GetButton(int id);
    // The entry ids in menu order.
    QList<int> GetIds() const { return m_ids; }

signals:
    void signal_btn_tab_clicked(int id);

public slots:
    // The button of the id shows its third picture and takes no clicks; the others are plain and
    // clickable. (Nothing in the left column connects it, so the icons show no chosen state.)
    void slot_btn_tab_clicked(int id);

private:
    void InitThisUI(const QList<Entry>& entries);

    QGridLayout* m_grid = nullptr;
    QMutex m_mutex;
    QMap<int, My_button*> m_buttons;
    QList<int> m_ids;
};
