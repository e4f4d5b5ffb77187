#pragma once

#include "TasksPopupFrame.h"

class MainPageTasksIndex;
class QLabel;

// The project page's question whether its status is to be switched: "变更状态为：" and the status that
// saving sets. "保存" hides the popup and hands the choice to the page.
class MainPageTasksSelectStatus : public TasksPopupFrame {
    Q_OBJECT
public:
    // Connects signal_change_status() to the page's slot_change_status().
    explicit MainPageTasksSelectStatus(MainPageTasksIndex* page);

signals:
    void signal_change_status();

public slots:
    // status is the project's current status; the popup offers the other one.
    void slot_mbtn_tasks_refresh_clicked(int status);
    void slot_mbtn_ok_clicked();
    void slot_mbtn_close_clicked();

private:
    void InitThisUI();

    QLabel* targetLabel = nullptr;
};
