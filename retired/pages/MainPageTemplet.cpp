/*
 * Puts four picture buttons in one grid column and keeps one visible, so that clicking works like
 * turning pages. Each button reports its number through Iclicked, and Slot_btn_clicked passes the
 * next number to ShowTask.
 */
#include "MainPageTemplet.h"

#include "My_button.h"
#include "RetiredResources.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"

#include <QGridLayout>

MainPageTemplet::MainPageTemplet(int pageId, QWidget* owner) : QWidget(nullptr), owner(owner) {
    InitThisUI();
    UiDriverManager::Instance()->RegisterPage(this, pageId);
}

void MainPageTemplet::InitThisUI() {
    InitRetiredImages();
    layout = new QGridLayout(this);
    ZeroGridLayoutSpacing(layout);
    for (int n = 1; n <= 4; ++n) {
        My_button* task = new My_button(1);
        task->setObjectName(QStringLiteral("task%1").arg(n));
        task->SetImageFile(QStringLiteral(":images/kiv/bogus/task/bg_task_%1.png").arg(n));
        layout->addWidget(task, n - 1, 0);
        tasks[n - 1] = task;
        taskMap.insert(n, task);
        // The id equals the map key, 1-4, so the slot can work out the next task from it alone;
        // the array index is one lower.
        task->SetId(n);
        connect(task, &My_button::Iclicked, this, &MainPageTemplet::Slot_btn_clicked);
    }
    ShowTask(3);
}

void MainPageTemplet::ShowTask(int n) {
    for (auto it = taskMap.constBegin(); it != taskMap.constEnd(); ++it)
        it.value()->setVisible(it.key() == n);
}

void MainPageTemplet::Slot_btn_clicked(int id) {
    // Id 2 shows task 3, and id 4 wraps round to 1.
    ShowTask(id == 4 ? 1 : id + 1);
}
