/*
 * Lets the user pick one of their albums and adds the model held in the item cache to it. Reload
 * starts the table's load and drops the old choice; once the rows are rebuilt, a click on one
 * arrives in slot_my_item_clicked, which keeps the id in chosenAlbumId for Submit. Entry 0 and the
 * link under the list emit signal_change_page(2) instead. The wording comes from a ChooserTexts,
 * so a derived chooser can differ by its texts alone.
 */
#include "MainPageCollections_GatherForm.h"
#include "AlbumFormHost.h"
#include "C_TextButton_A.h"
#include "Cache_DataDriver.h"
#include "Kiv_UserCollections_DataDriver.h"
#include "MainPageCollections_GatherForm_ViewTable.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"

#include <QDebug>
#include <QGridLayout>
#include <QLabel>

namespace {

MainPageCollections_GatherForm::ChooserTexts GatherTexts() {
    return {QStringLiteral("收藏到："), 60, QStringLiteral("新建相册"), QStringLiteral("某个相册"),
            QStringLiteral("MainPageCollections_GatherForm")};
}

} // namespace

MainPageCollections_GatherForm::MainPageCollections_GatherForm(AlbumFormHost* host)
    : MainPageCollections_GatherForm(host, GatherTexts()) {}

// texts must be stored before the body runs: InitThisUI takes the heading and the link's text from
// it, and the table reads its captions later through Texts().
MainPageCollections_GatherForm::MainPageCollections_GatherForm(AlbumFormHost* host, const ChooserTexts& texts)
    : MainPageCollectionsBaseForm(500, 300, QStringLiteral(":images/kiv/collections/popup/"), host),
      host(host), texts(texts) {
    InitThisUI();
}

void MainPageCollections_GatherForm::InitThisUI() {
    content = new QWidget(this);
    content->setObjectName(QStringLiteral("chooserContent"));
    contentLayout = new QGridLayout(content);
    ZeroGridLayoutSpacing(contentLayout);
    contentLayout->setColumnMinimumWidth(0, 24);
    contentLayout->setColumnStretch(1, 1);
    contentLayout->setColumnMinimumWidth(2, 24);

    titleLabel = new QLabel(texts.heading, content);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    titleLabel->setStyleSheet(QStringLiteral("color:rgb(51,51,51);font:bold 14px;"));
    titleLabel->setFixedSize(texts.headingWidth, 16);
    // The table gets the form as owner because its rows connect to slot_my_item_clicked there;
    // adding it to contentLayout makes it a child of content.
    albumTable = new MainPageCollections_GatherForm_ViewTable(this);
    albumTable->setObjectName(QStringLiteral("albumTable"));

    hintRow = new QWidget(content);
    hintRow->setObjectName(QStringLiteral("hintRow"));
    hintLayout = new QGridLayout(hintRow);
    ZeroGridLayoutSpacing(hintLayout);
    hintLabel = new QLabel(QStringLiteral("收藏的模型将放在相册内，请"), hintRow);
    hintLabel->setObjectName(QStringLiteral("hintLabel"));
    hintLabel->setStyleSheet(QStringLiteral("color:rgb(51,51,51);font:14px;"));
    hintLabel->setFixedSize(185, 16);
    hintLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    newAlbumLink = new C_TextButton_A(hintRow);
    newAlbumLink->setObjectName(QStringLiteral("newAlbumLink"));
    newAlbumLink->SetText(texts.newEntry);
    newAlbumLink->setStyleSheet(QStringLiteral("color:rgb(23,76,214);font:14px;"));
    newAlbumLink->setFixedSize(60, 16);
    newAlbumLink->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    hintLayout->setColumnStretch(0, 1);
    hintLayout->addWidget(hintLabel, 0, 0, Qt::AlignRight | Qt::AlignVCenter);
    hintLayout->setColumnMinimumWidth(1, 5);
    // The wide last column centres the hint. With content 500 wide, 452 remain between the side
    // columns: the label starts at 284 - 185 = 99, and the 60 px link leaves 163 - 60 = 103 free
    // on the right.
    hintLayout->setColumnMinimumWidth(2, 163);
    hintLayout->addWidget(newAlbumLink, 0, 2, Qt::AlignLeft | Qt::AlignVCenter);

    contentLayout->setRowMinimumHeight(0, 22);
    contentLayout->addWidget(titleLabel, 1, 1);
    contentLayout->setRowMinimumHeight(2, 20);
    contentLayout->addWidget(albumTable, 3, 1);
    contentLayout->setRowStretch(3, 1);
    contentLayout->addWidget(hintRow, 4, 1);
    // The row keeps its 18 px while hintRow is hidden, so the table does not change height when
    // the hint comes or goes.
    contentLayout->setRowMinimumHeight(4, 18);
    contentLayout->setRowMinimumHeight(5, 20);
    SetContentWidget(content);

    connect(newAlbumLink, &C_TextButton::clicked, this,
            &MainPageCollections_GatherForm::slot_goto_create_album_page);
    connect(albumTable, &MainPageCollections_GatherForm_ViewTable::signals_no_result, this,
            &MainPageCollections_GatherForm::slot_no_result);
}

void MainPageCollections_GatherForm::Reload() {
    albumTable->ReloadAsync(0);
    chosenAlbumId = 0;
}

void MainPageCollections_GatherForm::slot_my_item_clicked(int id) {
    qDebug().noquote() << texts.logName + QStringLiteral("::slot_my_item_clicked:") << id;
    // The old id goes to the table before it is overwritten, as the row to reset is found by it.
    // With 7 chosen and 12 clicked, row 7 loses its highlight; on a first click the id is 0 and
    // the table does nothing.
    albumTable->slot_view_table_item_clicked(chosenAlbumId);
    chosenAlbumId = id;
    if (id == 0)
        emit signal_change_page(2);
}

void MainPageCollections_GatherForm::slot_goto_create_album_page() {
    emit signal_change_page(2);
}

void MainPageCollections_GatherForm::slot_no_result(bool none) {
    hintRow->setVisible(none);
}

void MainPageCollections_GatherForm::Submit() {
    UiDriverManager* manager = UiDriverManager::Instance();
    const int modelId = Cache_DataDriver::Instance()->GetGatherModelId();
    // 0 means no choice, so a submit straight after Reload ends here.
    if (chosenAlbumId < 1 || modelId < 1) {
        manager->ShowCollectionTip(QStringLiteral("请先选择一个相册"));
        return;
    }
    // Both ids are captured by value: a choice changed during the call alters neither what is sent
    // nor what is reported.
    RunSubmitCall(
        [albumId = chosenAlbumId, modelId] {
            return Kiv_UserCollections_DataDriver::Instance()->ApiAddModelToAlbum(albumId, modelId);
        },
        [this, manager, modelId](bool added) {
            if (!added) {
                // The form stays open on the chosen album: the user reads the tip and may try again.
                manager->ShowCollectionTip(QStringLiteral("模型收藏失败"));
                return;
            }
            host->hide();
            manager->ShowCollectionTip(QStringLiteral("模型收藏成功"));
            manager->Slot_CollectedSucc(modelId);
        });
}

void MainPageCollections_GatherForm::Cancel() {
    host->hide();
}
