/*
 * Places two status tabs and a refresh button over a project table and remembers which status is
 * chosen. A tab click goes through SelectStatusTab, which stores the status and swaps the button
 * states, and then hands the status to the table as a filter. Refresh passes the same stored
 * status to ReloadAsync, so the fetched list comes back on the tab being shown. The constructor
 * chooses the running tab without asking the table for anything, so filling the list is left to a
 * later call.
 */
#include "MiniMainTasksListView.h"
#include "MiniMainTasksList_ViewTable.h"
#include "My_button_Style_B.h"
#include "UiHelpers.h"

#include <QGridLayout>

// The base class gets no parent, and the given one is only remembered. Until a layout or setParent
// takes the view in, it is a top-level widget that Qt does not delete along with that parent.
MiniMainTasksListView::MiniMainTasksListView(QWidget* parent) : QWidget(nullptr), m_parent(parent) {
    setObjectName(QStringLiteral("MiniMainTasksListView"));
    m_head = new QWidget(this);
    m_head->setObjectName(QStringLiteral("tasksHead"));
    SetBackgroundImage(m_head, QStringLiteral(":images/kiv/mini/tasks/bg_task_head.png"), 0, true);
    m_workingButton = new My_button_Style_B(2, this);
    m_workingButton->setObjectName(QStringLiteral("btnTasksWorking"));
    m_workingButton->SetImageFile(QStringLiteral(":images/kiv/mini/tasks/btn_task_working.png"));
    m_doneButton = new My_button_Style_B(2, this);
    m_doneButton->setObjectName(QStringLiteral("btnTasksDone"));
    m_doneButton->SetImageFile(QStringLiteral(":images/kiv/mini/tasks/btn_task_done.png"));
    m_refreshButton = new My_button(1, this);
    m_refreshButton->setObjectName(QStringLiteral("btnTasksRefresh"));
    m_refreshButton->SetImageFile(QStringLiteral(":images/kiv/mini/tasks/btn_refresh_task_list.png"));
    m_refreshButton->SetToolTipText(QStringLiteral("刷新项目列表"));
    m_division = new QWidget(m_head);
    m_division->setObjectName(QStringLiteral("tasksDivision"));
    SetBackgroundImage(m_division, QStringLiteral(":images/kiv/mini/tasks/bg_division.png"), 0, true);
    m_table = new MiniMainTasksList_ViewTable(this, 0);

    m_grid = new QGridLayout();
    ZeroGridLayoutSpacing(m_grid);
    m_grid->setColumnStretch(0, 0);
    m_grid->setColumnMinimumWidth(0, 35);
    m_grid->setColumnStretch(1, 1);
    setLayout(m_grid);
    m_grid->addWidget(m_head, 0, 0);
    m_grid->addWidget(m_table, 1, 0);
    m_headGrid = new QGridLayout();
    ZeroGridLayoutSpacing(m_headGrid);
    // The pieces sit in the odd columns and the even ones are gaps. Column 6 stretches, which
    // pushes the refresh button to the right edge.
    m_headGrid->setColumnMinimumWidth(0, 10);
    m_headGrid->setColumnMinimumWidth(2, 20);
    m_headGrid->setColumnMinimumWidth(4, 20);
    m_headGrid->setColumnStretch(6, 1);
    // The buttons were created as children of the view; adding them to the layout of m_head makes
    // m_head their parent.
    m_head->setLayout(m_headGrid);
    m_headGrid->addWidget(m_workingButton, 0, 1, Qt::AlignCenter);
    m_headGrid->addWidget(m_division, 0, 3, Qt::AlignCenter);
    m_headGrid->addWidget(m_doneButton, 0, 5, Qt::AlignCenter);
    m_headGrid->addWidget(m_refreshButton, 0, 7, Qt::AlignCenter);

    connect(m_refreshButton, &My_button::clicked, this,
            &MiniMainTasksListView::slot_mbtn_tasks_refresh_clicked);
    connect(m_workingButton, &My_button::clicked, this,
            &MiniMainTasksListView::slot_mbtn_tasks_working_clicked);
    connect(m_doneButton, &My_button::clicked, this, &MiniMainTasksListView::slot_mbtn_tasks_done_clicked);
    SelectStatusTab(true);
}

// Running gives status 0 with button states 2 and 1, finished gives status 1 with states 1 and 2.
// The table is not touched, so a caller that wants the list to follow must also call
// ShowSelectedStatus.
void MiniMainTasksListView::SelectStatusTab(bool running) {
    m_selectedStatus = running ? 0 : 1;
    m_workingButton->SetState(running ? 2 : 1);
    m_doneButton->SetState(running ? 1 : 2);
}

void MiniMainTasksListView::ShowSelectedStatus() {
    m_table->SetStatusFilter(m_selectedStatus);
}

// The status goes along because the table takes the one it is given as its new filter when it
// loads.
void MiniMainTasksListView::slot_mbtn_tasks_refresh_clicked() {
    m_table->ReloadAsync(m_selectedStatus);
}

// The tab has to be selected first, since the next statement reads the status that this call
// stores.
void MiniMainTasksListView::slot_mbtn_tasks_working_clicked() {
    SelectStatusTab(true);
    m_table->SetStatusFilter(m_selectedStatus);
}

void MiniMainTasksListView::slot_mbtn_tasks_done_clicked() {
    SelectStatusTab(false);
    m_table->SetStatusFilter(m_selectedStatus);
}
