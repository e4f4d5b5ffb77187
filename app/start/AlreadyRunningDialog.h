#pragma once

// The dialog of a start that finds another client running: "确定" does nothing, "强行关闭程序" ends this
// user's other clients, "呼出程序" asks the running client over the single-instance channel to show its
// window. Modal, without parent; `main` ends with 1 after it in every case.
void ShowAlreadyRunningDialog();
