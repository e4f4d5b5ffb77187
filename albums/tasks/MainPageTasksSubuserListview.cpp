/*
 * Lets the user pick the worker for a component. A click on a row stores that user's id here, and
 * confirming emits the stored id to the page; closing just hides the popup.
 */
#include "MainPageTasksSubuserListview.h"

#include "MainPageTasksComponent.h"
#include "MainPageTasksSubuserListview_ViewTable.h"
#include "MyButtonAlphaBack.h"

#include <QDebug>

MainPageTasksSubuserListview::MainPageTasksSubuserListview(MainPageTasksComponent* page)
    : TasksPopupFrame(page, 250, 400) {
    setObjectName(QStringLiteral("MainPageTasksSubuserListview"));
    InitThisUI();
    if (page)
        connect(this, &MainPageTasksSubuserListview::signal_change_component_worker, page,
                &MainPageTasksComponent::slot_change_component_worker);
}

void MainPageTasksSubuserListview::InitThisUI() {
    userList = new MainPageTasksSubuserListview_ViewTable(this);
    userList->setObjectName(QStringLiteral("userList"));
    // The frame is built before the connects below, which use the base's okButton and closeButton.
    BuildFrame(userList, QStringLiteral("把该组件指派给："), 20, 5, 90, 170, 365);
    connect(okButton, &MyButtonAlphaBack::clicked, this, &MainPageTasksSubuserListview::slot_mbtn_ok_clicked);
    connect(closeButton, &MyButtonAlphaBack::clicked, this,
            &MainPageTasksSubuserListview::slot_mbtn_close_clicked);
}

void MainPageTasksSubuserListview::slot_my_item_clicked(int userId) {
    chosenUserId = userId;
    qDebug() << "MainPageTasksSubuserListview::slot_my_item_clicked:" << userId;
}

void MainPageTasksSubuserListview::slot_mbtn_tasks_refresh_clicked() {
    // Without this reset, confirming without a click would hand over the id picked the last time
    // the popup was open.
    chosenUserId = 0;
    userList->ReloadAsync(0);
}

// No check for a choice is made here, so the page's slot must cope with 0.
void MainPageTasksSubuserListview::slot_mbtn_ok_clicked() {
    hide();
    emit signal_change_component_worker(chosenUserId);
}

void MainPageTasksSubuserListview::slot_mbtn_close_clicked() {
    hide();
}
