#pragma once

#include "TasksPopupFrame.h"

class MainPageTasksComponent;
class MainPageTasksSubuserListview_ViewTable;

// The component page's choice of a worker: the sub-users of the signed-in account ("把该组件指派给："),
// freshly fetched each time the page opens it. "保存" hands the chosen user id to the page, 0 when no row
// was chosen.
class MainPageTasksSubuserListview : public TasksPopupFrame {
    Q_OBJECT
public:
    // Connects signal_change_component_worker(int) to the page's slot_change_component_worker(int).
    explicit MainPageTasksSubuserListview(MainPageTasksComponent* page);

    int GetChosenUserId() const { return chosenUserId; }

signals:
    void signal_change_component_worker(int userId);

public slots:
    void slot_my_item_clicked(int userId);
    // Forgets the choice and fetches the sub-users again.
    void slot_mbtn_tasks_refresh_clicked();
    void slot_mbtn_ok_clicked();
    void slot_mbtn_close_clicked();

private:
    void InitThisUI();

    MainPageTasksSubuserListview_ViewTable* userList = nullptr;
    int chosenUserId = 0;
};
