/*
 * Asks for confirmation before the project's status is switched. The page passes in the current
 * status before showing the popup, and confirming sends a signal without a value, because the page
 * works out the new status itself.
 */
#include "MainPageTasksSelectStatus.h"

#include "MainPageTasksIndex.h"
#include "MyButtonAlphaBack.h"

#include <QLabel>

MainPageTasksSelectStatus::MainPageTasksSelectStatus(MainPageTasksIndex* page)
    : TasksPopupFrame(page, 155, 105) {
    setObjectName(QStringLiteral("MainPageTasksSelectStatus"));
    InitThisUI();
    if (page)
        connect(this, &MainPageTasksSelectStatus::signal_change_status, page,
                &MainPageTasksIndex::slot_change_status);
}

void MainPageTasksSelectStatus::InitThisUI() {
    targetLabel = new QLabel(QStringLiteral("已完成"), this);
    targetLabel->setObjectName(QStringLiteral("targetLabel"));
    targetLabel->setAlignment(Qt::AlignCenter);
    targetLabel->setStyleSheet(QStringLiteral("color:rgb(64,145,208);font:bold 14px;"));
    BuildFrame(targetLabel, QStringLiteral("变更状态为："), 10, 5, 5, 80, 70);
    connect(okButton, &MyButtonAlphaBack::clicked, this, &MainPageTasksSelectStatus::slot_mbtn_ok_clicked);
    connect(closeButton, &MyButtonAlphaBack::clicked, this,
            &MainPageTasksSelectStatus::slot_mbtn_close_clicked);
}

// Splits the values as the page's slot_change_status does, so the label matches what is sent:
// status 0 shows "已完成" and the page sends 1. Change both together.
void MainPageTasksSelectStatus::slot_mbtn_tasks_refresh_clicked(int status) {
    targetLabel->setText(status != 0 ? QStringLiteral("进行中") : QStringLiteral("已完成"));
}

void MainPageTasksSelectStatus::slot_mbtn_ok_clicked() {
    hide();
    emit signal_change_status();
}

void MainPageTasksSelectStatus::slot_mbtn_close_clicked() {
    hide();
}
