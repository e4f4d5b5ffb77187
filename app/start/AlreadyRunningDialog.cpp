/*
 * Blocks in the box's own event loop until the user has chosen, and only then acts, so no process
 * is ended or called while the question is open.
 */
#include "AlreadyRunningDialog.h"
#include "OwnProcesses.h"
#include "Twins_Process_Caller.h"

#include <QDebug>
#include <QMessageBox>
#include <QPushButton>

void ShowAlreadyRunningDialog() {
    QMessageBox box(
        QMessageBox::Warning, QStringLiteral("提醒："),
        QStringLiteral(
            "该软件已经启动，你可以在桌面右下脚找到软件图标，\n也可以用快捷键ALT+F1呼出软件界面。"));
    box.setObjectName(QStringLiteral("alreadyRunningDialog"));
    QPushButton* ok = box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    QPushButton* kill = box.addButton(QStringLiteral("强行关闭程序"), QMessageBox::ActionRole);
    QPushButton* show = box.addButton(QStringLiteral("呼出程序"), QMessageBox::ActionRole);
    ok->setObjectName(QStringLiteral("okButton"));
    kill->setObjectName(QStringLiteral("killButton"));
    show->setObjectName(QStringLiteral("showButton"));
    box.exec();
    // For buttons added by text the result of exec is opaque, so the choice is found by comparing
    // pointers; the box owns the buttons and keeps them valid until the function returns.
    if (box.clickedButton() == kill) {
        qDebug() << "关闭程序";
        qDebug() << "@ShowKillProcessQMessage";
        OwnProcesses::EndOthers(QStringLiteral("KIV"));
    } else if (box.clickedButton() == show) {
        Twins_Process_Caller::Send(Twins_Process_Caller::ShowWindowText());
    }
}
