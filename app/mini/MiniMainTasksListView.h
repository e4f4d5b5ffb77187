#pragma once

#include <QWidget>

class MiniMainTasksList_ViewTable;
class My_button;
class My_button_Style_B;
class QGridLayout;

// The project sub-page of the mini column: the running and finished tabs and the refresh button over the
// project list. The tabs only filter what was fetched last; the refresh button fetches again.
class MiniMainTasksListView : public QWidget {
    Q_OBJECT
public:
    explicit MiniMainTasksListView(QWidget* parent);

    // Running (status 0) or finished (1): the chosen tab shows its pressed picture.
    void SelectStatusTab(bool running);
    // The list shows the selected status again from what it holds.
    void ShowSelectedStatus();
    int GetSelectedStatus() const { return m_selectedStatus; }
    MiniMainTasksList_ViewTable* GetTable() const { return m_table; }

public slots:
    void slot_mbtn_tasks_refresh_clicked();
    void slot_mbtn_tasks_working_clicked();
    void slot_mbtn_tasks_done_clicked();

private:
    QGridLayout* m_grid = nullptr;
    QGridLayout* m_headGrid = nullptr;
    QWidget* m_head = nullptr;
    My_button_Style_B* m_workingButton = nullptr;
    My_button_Style_B* m_doneButton = nullptr;
    My_button* m_refreshButton = nullptr;
    QWidget* m_division = nullptr;
    MiniMainTasksList_ViewTable* m_table = nullptr;
    QWidget* m_parent = nullptr;
    int m_selectedStatus = 0;
};
