/*
 * Draws one tile of an album's content page and reacts to its clicks. SetItemData picks the kind
 * of tile: key 0 gets the upload button and its menu, id -1 gets a status strip over the picture,
 * and the rest become album entries. A queued upload listens to the upload driver, matches reports
 * by uploadKey, and passes through SetItemData again with the finished entry. Menu actions choose
 * files on the spot and queue them on a worker, or hand over to UiDriverManager; a removal is only
 * signalled, for the page to carry out.
 */
#include "PageCollectionsObjects_RowItem.h"
#include "AlbumResources.h"
#include "AppSetting.h"
#include "Cache_DataDriver.h"
#include "Kiv_UserCollections_DataDriver.h"
#include "MyButtonAlphaBack.h"
#include "My_button.h"
#include "PageCollectionsObjects_ViewTable.h"
#include "ReplyBounds.h"
#include "ReplyText.h"
#include "ServiceCallOnWorker.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"

#include <QCursor>
#include <QDebug>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>

#include <json/value.h>

namespace {
const QString kUploading = QStringLiteral("正在上传");
const QString kDoingIcon = QStringLiteral(":images/kiv/collections/icon_upload_doing.png");
const QString kWaitingIcon = QStringLiteral(":images/kiv/collections/icon_upload_waiting.png");
} // namespace

// The strip is built for every tile, because the kind is known only when SetItemData runs. It
// stays hidden unless the tile turns out to be a queued upload.
PageCollectionsObjects_RowItem::PageCollectionsObjects_RowItem(PageCollectionsObjects_ViewTable* owner,
                                                               bool picRequested)
    : BrowseModeSmall_RowItem(owner, 316, picRequested), table(owner) {
    InitAlbumImages();
    MakeStatusStrip();
}

void PageCollectionsObjects_RowItem::MakeStatusStrip() {
    statusStrip = new QWidget(this);
    statusStrip->setObjectName(QStringLiteral("uploadStatus"));
    statusStrip->setGeometry(1, 180, 178, 30);
    statusLayout = new QGridLayout(statusStrip);
    ZeroGridLayoutSpacing(statusLayout);
    // Column 0 keeps 58 pixels free, the icon sits in column 1, column 2 is a 10 pixel gap, and
    // column 3 stretches over what is left of the 178. So the text starts 10 pixels after the icon
    // however long it is.
    statusLayout->setColumnMinimumWidth(0, 58);
    statusLayout->setColumnMinimumWidth(2, 10);
    statusLayout->setColumnStretch(3, 1);
    statusIcon = new QWidget(statusStrip);
    statusIcon->setObjectName(QStringLiteral("uploadStatusIcon"));
    statusText = new QLabel(statusStrip);
    statusText->setObjectName(QStringLiteral("uploadStatusText"));
    statusText->setStyleSheet(QStringLiteral("color:rgb(51,51,51);"));
    statusLayout->addWidget(statusIcon, 0, 1, Qt::AlignRight);
    statusLayout->addWidget(statusText, 0, 3, Qt::AlignLeft);
    statusStrip->raise();
    statusStrip->hide();
}

void PageCollectionsObjects_RowItem::ShowStatus(const QString& text, const QString& icon) {
    statusText->setText(text);
    SetBackgroundImage(statusIcon, icon, 0, true);
}

void PageCollectionsObjects_RowItem::SetItemData(int key, ShowItemDataModel shown) {
    // Kept for slot_file_upload_done, which fills the same tile again under the same key once the
    // upload has its album entry.
    mapKey = key;
    // The key alone decides here; the item is not looked at, and the base class's SetItemData is
    // not called for the upload tile.
    if (key == 0) {
        MakeUploadTile();
        return;
    }
    if (shown.GetId() == -1) {
        ShowThumbnail(shown.GetThumbUrl());
        BrowseModeSmall_RowItem::SetItemData(key, shown);
        // Found by object name and checked for null, so a tile without this button is simply left
        // as it is.
        if (QWidget* webLink = findChild<QWidget*>(QStringLiteral("webLinkButton")))
            webLink->hide();
        // The name of a queued item carries its state text. Only an exact match with kUploading
        // gives the busy icon; any other name gives the waiting one. A changed wording must
        // therefore change in the constant and in whatever names the queue's items.
        ShowStatus(shown.GetName(), shown.GetName() == kUploading ? kDoingIcon : kWaitingIcon);
        statusStrip->show();
        statusStrip->raise();
        // The upload queue names an upload by its file's MD5.
        uploadKey = shown.GetMd5Text();
        // Queued, so the slot runs from the event loop of the tile's thread whichever thread
        // emits. Unique, so a second SetItemData on the same tile does not make one report run the
        // slot twice; Qt can check that only for a member function, not for a lambda.
        connect(Kiv_UserCollections_DataDriver::Instance(),
                &Kiv_UserCollections_DataDriver::signal_file_upload_done, this,
                &PageCollectionsObjects_RowItem::slot_file_upload_done,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
        return;
    }
    BrowseModeSmall_RowItem::SetItemData(key, shown);
    // In an album the entry is already collected, so the collect button gets the delete icon and a
    // tip for taking it out. Its slot, slot_btn_add_to_collections_clicked, is overridden below to
    // match.
    if (auto* remove = findChild<My_button*>(QStringLiteral("collectButton"))) {
        remove->SetImageFile(QStringLiteral(":images/kiv/collections/icon_collected_delete.png"));
        remove->SetToolTipText(QStringLiteral("取消收藏"));
    }
    if (shown.GetServerType() != 0)
        if (QWidget* webLink = findChild<QWidget*>(QStringLiteral("webLinkButton")))
            webLink->hide();
}

// Both buttons are placed by coordinates and raised over the tile. The help button takes nearly
// the same place as the status strip, which stays hidden on this tile.
void PageCollectionsObjects_RowItem::MakeUploadTile() {
    auto* upload = new My_button(1, this);
    upload->setObjectName(QStringLiteral("uploadButton"));
    upload->SetImageFile(QStringLiteral(":images/kiv/collections/bg_file_upload.png"));
    upload->move(2, 2);
    upload->raise();
    connect(upload, &My_button::clicked, this, &PageCollectionsObjects_RowItem::slot_mbtn_file_upload_clicked,
            Qt::QueuedConnection);
    auto* thumbHelp = new MyButtonAlphaBack(this, 1, false);
    thumbHelp->setObjectName(QStringLiteral("thumbHelpButton"));
    thumbHelp->setGeometry(1, 181, 180, 30);
    thumbHelp->setFixedSize(180, 30);
    thumbHelp->SetIcon(QStringLiteral(":images/kiv/collections/icon_drop_down.png"));
    thumbHelp->SetText(QStringLiteral("批量生成模型缩略图"));
    thumbHelp->raise();
    connect(thumbHelp, &MyButtonAlphaBack::clicked, table,
            &PageCollectionsObjects_ViewTable::slot_show_how_make_thumb, Qt::QueuedConnection);
}

// Despite its name this asks for a removal. The album entry's id goes first and the model's id
// second; both are ints, so swapping them would still compile.
void PageCollectionsObjects_RowItem::slot_btn_add_to_collections_clicked() {
    emit signal_remove_collection(GetItem().GetAlbumPicId(), GetItem().GetId());
}

void PageCollectionsObjects_RowItem::BuildUploadMenu() {
    uploadMenu = new QMenu;
    uploadMenu->setObjectName(QStringLiteral("uploadMenu"));
    uploadMenu->addAction(QStringLiteral("上传SKP模型"), this,
                          &PageCollectionsObjects_RowItem::slot_upload_skp);
    uploadMenu->addSeparator();
    uploadMenu->addAction(QStringLiteral("上传MAX模型"), this,
                          &PageCollectionsObjects_RowItem::slot_upload_max);
    uploadMenu->addAction(QStringLiteral("从MAX内部上传模型"), this,
                          &PageCollectionsObjects_RowItem::slot_upload_inner_max);
    // Asked once, when the menu is built. The menu is then kept for the life of the tile, so a
    // change of this right shows only on a tile whose menu has not been opened yet.
    if (AppSetting::Instance()->IsVrUser()) {
        uploadMenu->addSeparator();
        uploadMenu->addAction(QStringLiteral("上传UE4模型"), this,
                              &PageCollectionsObjects_RowItem::slot_upload_ue4);
        uploadMenu->addAction(QStringLiteral("打开UE4模型上传工具"), this,
                              &PageCollectionsObjects_RowItem::slot_open_tool_for_upload_ue4);
        uploadMenu->addAction(QStringLiteral("打开UE4材质上传工具"), this,
                              &PageCollectionsObjects_RowItem::slot_open_tool_for_upload_ue4_mat);
    }
    // The menu has no parent; it goes with the tile.
    connect(this, &QObject::destroyed, uploadMenu, &QObject::deleteLater);
}

void PageCollectionsObjects_RowItem::slot_mbtn_file_upload_clicked() {
    // Built on the first click and reused after that, which also keeps the destroyed connection to
    // one per menu.
    if (!uploadMenu)
        BuildUploadMenu();
    // popup() returns at once, unlike exec(), so no nested event loop runs inside this slot while
    // the menu is open.
    uploadMenu->popup(QCursor::pos());
}

void PageCollectionsObjects_RowItem::slot_file_upload_done(bool done, QString key, QString reply) {
    // Each report reaches every tile that is connected, so a tile drops those that carry another
    // file's key.
    if (key != uploadKey)
        return;
    // A report with done false means the upload is under way, not that it failed: the strip
    // changes from waiting to uploading and the tile is marked busy. Failure is read from the
    // reply of a report with done true.
    if (!done) {
        ShowStatus(kUploading, kDoingIcon);
        SetBusy(true);
        return;
    }
    Json::Value root;
    // A reply that cannot be parsed counts as status 0 and so takes the failure path below, like
    // any status other than 200 or 201.
    const int status = ParseReply(ReplyKind::Fields, QStringLiteral("album file upload"), reply, root)
                           ? ReplyText::IntOf(root, "status")
                           : 0;
    if (status != 200 && status != 201) {
        // Only the text changes; the strip stays visible with the icon it had.
        statusText->setText(QStringLiteral("上传失败!"));
        return;
    }
    statusStrip->hide();
    const CacheItemState cached = Kiv_UserCollections_DataDriver::ParseModelItem(root);
    Cache_DataDriver::Instance()->PutItem(cached);
    ShowItemDataModel entry = cached.ToShowItemDataModel();
    // The entry made from the cached item gets its album entry id straight from the reply.
    // signal_remove_collection sends this id later, so it has to be set before the item is handed
    // to SetItemData.
    entry.SetAlbumPicId(ReplyText::IntOf(root, "albumPicId"));
    SetPicRequested(false);
    // The tile is refilled in place under its old key. With an id other than -1 it now takes the
    // album entry path, delete icon included.
    SetItemData(mapKey, entry);
    SetBusy(false);
}

void PageCollectionsObjects_RowItem::QueueChosenFiles(std::function<int()> queue) {
    // The list reloads once the files are queued, whether or not this row is still there by then.
    QObject* receiver = table ? static_cast<QObject*>(table) : this;
    // The callback takes its own copy of the table pointer instead of reaching it through this,
    // since the row may be deleted before the worker ends. It gets the number of files queued: 3
    // reloads the list, 0 leaves it alone.
    RunServiceCallOnWorker(receiver, std::move(queue), [table = table](int queued) {
        if (queued > 0 && table)
            table->ReloadAsync(0);
    });
}

void PageCollectionsObjects_RowItem::slot_upload_skp() {
    qDebug() << "slot_upload_skp()";
    // The dialog runs here, before any worker starts; an empty list means there is nothing to
    // queue. The lambda holds its own copy of the list because it runs after this slot has
    // returned.
    const QStringList files = Kiv_UserCollections_DataDriver::Instance()->ChooseSkpFiles();
    if (!files.isEmpty())
        QueueChosenFiles(
            [files] { return Kiv_UserCollections_DataDriver::Instance()->UploadChosenSkpFiles(files); });
}

void PageCollectionsObjects_RowItem::slot_upload_max() {
    qDebug() << "slot_upload_max()";
    UiDriverManager::Instance()->Slot_user_upload_model_show(QString());
}

void PageCollectionsObjects_RowItem::slot_upload_inner_max() {
    qDebug() << "slot_upload_inner_max()";
    UiDriverManager::Instance()->CallMaxUpload();
}

void PageCollectionsObjects_RowItem::slot_upload_ue4() {
    qDebug() << "slot_upload_ue4()";
    // Works like slot_upload_skp, but with a single path: an empty string ends it without starting
    // a worker.
    const QString zip = Kiv_UserCollections_DataDriver::Instance()->ChooseZipScene();
    if (!zip.isEmpty())
        QueueChosenFiles([zip] { return Kiv_UserCollections_DataDriver::Instance()->UploadZipScenes(zip); });
}

void PageCollectionsObjects_RowItem::slot_open_tool_for_upload_ue4() {
    qDebug() << "slot_open_tool_for_upload_ue4()";
    UiDriverManager::Instance()->Slot_ue4_upload_tool_show();
}

void PageCollectionsObjects_RowItem::slot_open_tool_for_upload_ue4_mat() {
    qDebug() << "slot_open_tool_for_upload_ue4_mat()";
    UiDriverManager::Instance()->Slot_ue4_upload_mat_tool_show();
}
