/*
 * Adds deletion on the service to a model tile. Hovering shows the delete and collect buttons;
 * pressing delete runs the service call on a worker, and the tile leaves the list only after that
 * call reports success. It also asks to be removed once its model has been collected, and a click
 * on it gives a hint in place of a download.
 */
#include "PageCollectionsNoAlbum_RowItem.h"
#include "Kiv_UserCollections_DataDriver.h"
#include "My_button.h"
#include "ServiceCallOnWorker.h"
#include "UiDriverManager.h"

PageCollectionsNoAlbum_RowItem::PageCollectionsNoAlbum_RowItem(IF_BrowseModeSmall_ViewTable* table,
                                                               bool picRequested)
    : BrowseModeSmall_RowItem(table, 31603, picRequested) {
    deleteServerButton = new My_button(2, this);
    deleteServerButton->setObjectName(QStringLiteral("deleteServerButton"));
    deleteServerButton->SetImageFile(QStringLiteral(":/images/kiv/main/btn_delete_skp.png"));
    deleteServerButton->SetToolTipText(QStringLiteral("删除上传的模型文件"));
    deleteServerButton->move(142, 5);
    deleteServerButton->hide();
    connect(deleteServerButton, &My_button::clicked, this,
            &PageCollectionsNoAlbum_RowItem::slot_btn_delete_server_file_clicked);
}

void PageCollectionsNoAlbum_RowItem::MouseInLook() {
    if (item.GetId() < 0)
        return;
    deleteServerButton->show();
    // Brings the button above sibling widgets that overlap it, so that it can be seen and pressed.
    deleteServerButton->raise();
    if (QWidget* collect = findChild<QWidget*>(QStringLiteral("collectButton")))
        collect->show();
}

void PageCollectionsNoAlbum_RowItem::MouseOutLook() {
    // A selected tile keeps its buttons when the mouse leaves.
    if (selected || item.GetId() < 0)
        return;
    deleteServerButton->hide();
    if (QWidget* collect = findChild<QWidget*>(QStringLiteral("collectButton")))
        collect->hide();
}

void PageCollectionsNoAlbum_RowItem::slot_btn_delete_server_file_clicked() {
    RunServiceCallOnWorker(
        this,
        [modelId = item.GetId()] {
            return Kiv_UserCollections_DataDriver::Instance()->ApiDeleteModelOnRemoteServer(modelId);
        },
        [this](bool deleted) {
            UiDriverManager* manager = UiDriverManager::Instance();
            if (deleted) {
                manager->ShowCollectionTip(QStringLiteral("模型删除成功"));
                TakeOutOfList();
            } else {
                manager->ShowCollectionTip(QStringLiteral("模型删除失败"));
            }
        });
}

void PageCollectionsNoAlbum_RowItem::slot_item_clicked() {
    // A model in no album is not downloaded from here: the tip asks the user to collect it into an
    // album first.
    UiDriverManager::Instance()->ShowCollectionTip(
        QStringLiteral("请先点击'红心'收藏到具体某一个相册再下载"));
}

void PageCollectionsNoAlbum_RowItem::Slot_collected_succ(int modelId) {
    // Every tile whose collect button was pressed hears of each collect: only this model's tile goes.
    if (modelId == item.GetId())
        emit signal_collected_succ(this);
}
