/*
 * Adds an import button to the type 3 tile, keeps it in step with the file through the base's two
 * hooks, and hands the downloaded package to a background import when clicked.
 */
#include "UiDownloadItem_UE4.h"

#include "AppResources.h"
#include "My_button.h"
#include "UiDriverManager.h"

#include <thread>

UiDownloadItem_UE4::UiDownloadItem_UE4(QWidget* parent) : UiDownloadItem(parent, 3) {
    InitAppResources();
    importButton = new My_button(2, this);
    importButton->setObjectName(QStringLiteral("importButton"));
    importButton->SetImageFile(QStringLiteral(":/images/kiv/mini/btn_user_logout.png"));
    importButton->SetToolTipText(QStringLiteral("导入虚拟空间"));
    // The base constructor has already fixed the tile at 80 pixels high, so a 24-pixel button
    // would start at 80 - 24 - 5 = 51.
    importButton->move(5, height() - importButton->height() - 5);
    connect(importButton, &My_button::clicked, this, &UiDownloadItem_UE4::slot_btn_add_model_to_ue4_clicked);
}

void UiDownloadItem_UE4::OnAfterDelete() {
    importButton->hide();
}

void UiDownloadItem_UE4::AfterChangeLoadStatus(bool downloaded) {
    importButton->setVisible(downloaded);
}

void UiDownloadItem_UE4::slot_btn_add_model_to_ue4_clicked() {
    StartImportThread(item.GetId(), UiDriverManager::Instance()->GetItemLocalPath(item.GetUe4File()));
}

void UiDownloadItem_UE4::StartImportThread(int id, QString packagePath) {
    // The id and path are copied into the thread, which never uses the tile and may outlive it.
    std::thread([id, packagePath] { ImportModelToUE4(id, packagePath); }).detach();
}
