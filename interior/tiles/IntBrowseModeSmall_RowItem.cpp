/*
 * Builds one model tile as stacked layers, a card under a hit area with picture, name and two
 * buttons, and turns its clicks into calls on UiDriverManager. The constructor lays out the
 * widgets for a page id that stays fixed; SetItemData then fills them and must come before any
 * click, because the handlers read the stored item. Pictures, collecting and deleting finish
 * later, so their answers are checked against the thumbnail path, the model id or the account
 * session before they take effect. Price strip, mask, hover button and menu are made on first
 * need.
 */
#include "IntBrowseModeSmall_RowItem.h"
#include "AccountSession.h"
#include "Cache_DataDriver.h"
#include "CallExecutor.h"
#include "Clickable_QLabel.h"
#include "Father_Table_Flow.h"
#include "rows/DownloadPayCheck.h"
#include "FileUtility.h"
#include "IntBrowseModeSmall_RowItem_PriceShow.h"
#include "IntPageCollectionsIndex_NumberDisplay.h"
#include "IntPageCollectionsIndex_NumberDisplay_B.h"
#include "InteriorResources.h"
#include "Kiv_UserCollections_DataDriver.h"
#include "LogWriter.h"
#include "My_button.h"
#include "PictureJobs.h"
#include "UiCollectionOpenEditButton_ListMenu.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"
#include "UtilityDownloadManager.h"
#include "UtilityLoopDownloaderRole.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>

#include <json/value.h>

namespace {

// These ids change what a tile offers: 711 swaps the download button for a delete button, 709 and
// 714 add the owner's mask and edit link, and 709 alone has the hover button with its menu.
constexpr int kUploadsBrowsePage = 709;
constexpr int kDownloadsBrowsePage = 711;
constexpr int kSalesAlbumsPage = 714;
// Also the inner width of the tile's labels and the box that a loaded picture is shrunk to, so the
// three have to change together.
constexpr int kThumbSide = 181;

const QString kHintTitle = QStringLiteral("温馨提示:");

// The JSON member is there and says no: false, 0 or the text "false" / "0". A reply's member of any other
// kind, or none, is no answer.
bool SaysNo(const Json::Value& record, const char* key) {
    // The object test comes first because JsonCpp raises an error when isMember is asked of a
    // value such as a string or an array.
    if (!record.isObject() || !record.isMember(key))
        return false;
    const Json::Value& value = record[key];
    if (value.isBool())
        return !value.asBool();
    // A whole number above the signed 64-bit range is integral too, and asInt64 would throw on it,
    // hence the choice between the two reads.
    if (value.isIntegral())
        return value.isInt64() ? value.asInt64() == 0 : value.asUInt64() == 0;
    if (value.isDouble())
        return value.asDouble() == 0.0;
    if (value.isString()) {
        // The match is exact: "0" and "false" say no, while "False" or "00" count as no answer.
        const std::string text = value.asString();
        return text == "false" || text == "0";
    }
    return false;
}

// The member as a whole number; false when it is missing or no number.
bool NumberOf(const Json::Value& record, const char* key, int& out) {
    if (!record.isObject() || !record.isMember(key))
        return false;
    const Json::Value& value = record[key];
    // True only within the 32-bit range, so asInt cannot throw. A number such as 3000000000 or 2.5
    // matches none of the branches and gives false.
    if (value.isInt()) {
        out = value.asInt();
        return true;
    }
    if (value.isBool()) {
        out = value.asBool() ? 1 : 0;
        return true;
    }
    if (value.isString()) {
        bool ok = false;
        // toInt writes 0 on failure, so "abc" leaves out at 0 and returns false: a caller must
        // test the result before it reads out.
        out = QString::fromStdString(value.asString()).toInt(&ok);
        return ok;
    }
    return false;
}

void OpenForm(const char* key, int modelId) {
    UiDriverManager::Instance()->Slot_ShowFormOnFrontLevelByKeyName(QString::fromLatin1(key),
                                                                    QString::number(modelId));
}

// The box runs its own event loop until the user closes it, and timers and queued signals go on
// meanwhile. Callers return straight after it instead of relying on state they read before.
void Hint(const QString& text) {
    QMessageBox::question(nullptr, kHintTitle, text, QMessageBox::StandardButtons(QMessageBox::Ok));
}

} // namespace

// The page id is stored before InitThisUI runs, since the layout picks the action button's icon,
// text and slot from it. A tile therefore cannot move to another page later.
IntBrowseModeSmall_RowItem::IntBrowseModeSmall_RowItem(Father_Table_Flow* ownerTable, int pageId,
                                                       bool picRequested)
    : BrowseModeSmall_RowItemBase(ownerTable, 316, picRequested), pageId(pageId) {
    InitInteriorImages();
    InitThisUI();
}

// The tiles' look, on their table's content widget (a tile built without a table carries it itself): one
// sheet parsed once styles the card, name, separator, mask, edit link and counter texts of every tile by name.
QString IntBrowseModeSmall_RowItem::RowsStyleSheet() {
    // The rules find their widgets by class name and object name. Renaming the class or one of the
    // names set in InitThisUI drops the look without any error.
    return QStringLiteral(
        "IntBrowseModeSmall_RowItem QWidget#tileCard{border:1px solid rgb(31,42,55);background-color:rgb(28,38,49);}"
        "IntBrowseModeSmall_RowItem QLabel#nameLabel{color:rgb(188,190,193);font:12px;}"
        "IntBrowseModeSmall_RowItem QWidget#separator{background-color:rgb(46,58,71);}"
        "IntBrowseModeSmall_RowItem Clickable_QLabel#maskLabel{background:rgba(0,0,0,80);color:red;font:14px;}"
        "IntBrowseModeSmall_RowItem Clickable_QLabel#editLink{color:rgb(118,124,130);font:12px;}\n") +
        IntPageCollectionsIndex_NumberDisplay::LabelRules(QStringLiteral("IntBrowseModeSmall_RowItem"));
}

void IntBrowseModeSmall_RowItem::InitThisUI() {
    setObjectName(QStringLiteral("IntBrowseModeSmall_RowItem"));
    if (ownerTable)
        ownerTable->StyleRows(RowsStyleSheet());
    else
        setStyleSheet(RowsStyleSheet());
    setFixedSize(195, 250);

    backing = new QWidget(this);
    backing->setObjectName(QStringLiteral("tileBacking"));
    backing->setFixedSize(185, 250);

    card = new QWidget(this);
    card->setObjectName(QStringLiteral("tileCard"));
    card->setFixedSize(185, 250);
    // Has the style paint the sheet's border and fill on this bare widget.
    card->setAttribute(Qt::WA_StyledBackground, true);

    hitArea = new QWidget(this);
    hitArea->setObjectName(QStringLiteral("tileHitArea"));
    hitArea->setFixedSize(183, 248);
    hitArea->setCursor(Qt::PointingHandCursor);

    nameLabel = new QLabel(this);
    nameLabel->setObjectName(QStringLiteral("nameLabel"));
    nameLabel->setFixedSize(165, 25);
    // Lets a press on the name fall through to the content label beneath it, so that the name
    // opens the model just as the picture does.
    nameLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    nameLabel->setAlignment(Qt::AlignCenter);
    // A model name is shown as typed: one that contains markup is not rendered as rich text.
    nameLabel->setTextFormat(Qt::PlainText);
    nameLabel->setText(QStringLiteral("这是一个测试相册"));

    spareLabel = new Clickable_QLabel(hitArea);
    spareLabel->setObjectName(QStringLiteral("spareLabel"));
    spareLabel->setFixedSize(181, 246);
    contentLabel = new Clickable_QLabel(hitArea);
    contentLabel->setObjectName(QStringLiteral("contentLabel"));
    contentLabel->setFixedSize(181, 246);

    thumbLabel = new QLabel(contentLabel);
    thumbLabel->setObjectName(QStringLiteral("thumbLabel"));
    thumbLabel->setFixedSize(kThumbSide, kThumbSide);
    thumbLabel->setAlignment(Qt::AlignCenter);

    // Decided once for the tile's life; the same flag picks the slot that the button is connected
    // to further down.
    const bool deletesFile = pageId == kDownloadsBrowsePage;
    actionButton = new IntPageCollectionsIndex_NumberDisplay_B(
        contentLabel,
        deletesFile ? QStringLiteral(":/images/kiv_interior/main/ic_delete_1.png")
                    : QStringLiteral(":/images/kiv_interior/main/ic_download.png"),
        deletesFile ? QStringLiteral("删除") : QStringLiteral("下载"), true);
    actionButton->setObjectName(QStringLiteral("actionButton"));
    actionButton->setFixedSize(88, 29);
    actionButton->SetNumberHidden(true);

    collectButton = new IntPageCollectionsIndex_NumberDisplay(
        contentLabel, QStringLiteral(":/images/kiv_interior/main/ic_collect.png"), QStringLiteral("收藏"), true);
    collectButton->setObjectName(QStringLiteral("collectButton"));
    collectButton->setFixedSize(88, 29);
    collectButton->SetNumberHidden(true);

    separator = new QWidget(contentLabel);
    separator->setObjectName(QStringLiteral("separator"));
    separator->setFixedHeight(1);
    separator->setAttribute(Qt::WA_StyledBackground, true);

    // The price strip and the review mask show on some tiles only: each is built when a tile first needs
    // it (PriceStrip, MaskLabel), which spares the widgets, sheets and polish of every other tile.

    outerGrid = new QGridLayout(this);
    ZeroGridLayoutSpacing(outerGrid);
    // The tile is 195 wide and the layers' column 185, so the stretching first column leaves a
    // 10-pixel gap on the left.
    outerGrid->setColumnStretch(0, 1);
    outerGrid->setColumnStretch(1, 0);
    outerGrid->setColumnMinimumWidth(1, 185);
    // All three share one cell and are stacked in the order they were created: the hit area lies
    // on top and gets the mouse. It is 2 pixels smaller each way, which leaves the card's 1-pixel
    // border visible around it.
    for (QWidget* layer : {backing, card, hitArea})
        outerGrid->addWidget(layer, 0, 1, Qt::AlignCenter);

    hitGrid = new QGridLayout(hitArea);
    ZeroGridLayoutSpacing(hitGrid);
    // Both labels are 246 high in a 248-high area, so only one fits at a time; SetItemData hides
    // the spare one and shows the content.
    hitGrid->addWidget(spareLabel, 0, 0);
    hitGrid->addWidget(contentLabel, 1, 0);

    contentGrid = new QGridLayout(contentLabel);
    ZeroGridLayoutSpacing(contentGrid);
    // The fixed parts take 181 for the picture, 29 for the name, 1 for the separator and 29 for
    // the buttons, 240 of 246 pixels. Row 4 is the one row that stretches and takes the remaining
    // 6, between picture and name.
    for (int row = 0; row <= 3; ++row)
        contentGrid->setRowStretch(row, 0);
    contentGrid->setRowStretch(4, 1);
    contentGrid->setRowStretch(5, 0);
    contentGrid->setRowMinimumHeight(5, 29);
    contentGrid->setRowMinimumHeight(6, 1);
    contentGrid->setRowStretch(7, 0);
    contentGrid->setRowStretch(8, 0);
    contentGrid->setColumnStretch(0, 0);
    contentGrid->setColumnStretch(1, 1);
    contentGrid->setColumnMinimumWidth(1, 181);
    contentGrid->setColumnStretch(2, 0);
    contentGrid->addWidget(thumbLabel, 0, 1, 4, 1);
    // The name label was created as a child of the tile; adding it to this grid moves it into the
    // content label.
    contentGrid->addWidget(nameLabel, 5, 1, Qt::AlignCenter);
    contentGrid->addWidget(separator, 6, 1);
    // Both buttons lie in one cell, pushed to opposite sides: twice 88 is 176 of the 181 pixels,
    // so they do not overlap.
    contentGrid->addWidget(actionButton, 7, 1, Qt::AlignRight | Qt::AlignVCenter);
    contentGrid->addWidget(collectButton, 7, 1, Qt::AlignLeft | Qt::AlignVCenter);

    separator->raise();

    UiDriverManager* manager = UiDriverManager::Instance();
    connect(spareLabel, &Clickable_QLabel::clicked, this, &IntBrowseModeSmall_RowItem::slot_this_clicked);
    connect(contentLabel, &Clickable_QLabel::clicked, this, &IntBrowseModeSmall_RowItem::slot_this_clicked);
    connect(this, &ListRowBase::clicked, this, &IntBrowseModeSmall_RowItem::slot_item_clicked);
    // The model is not a registered meta type: this connection stays direct.
    connect(this, &BrowseModeSmall_RowItemBase::signal_item_clicked, manager,
            &UiDriverManager::Slot_ShowDetailAndDownload, Qt::DirectConnection);
    if (deletesFile)
        connect(actionButton, &IntPageCollectionsIndex_NumberDisplay::signal_clicked, this,
                &IntBrowseModeSmall_RowItem::slot_remove_loaded_clicked);
    else
        connect(actionButton, &IntPageCollectionsIndex_NumberDisplay::signal_clicked, this,
                &IntBrowseModeSmall_RowItem::slot_btn_down_clicked);
    connect(collectButton, &IntPageCollectionsIndex_NumberDisplay::signal_clicked, this,
            &IntBrowseModeSmall_RowItem::slot_btn_add_to_collections_clicked);
    // Queued, so the manager acts only after the click handler has returned, by which time the
    // tile already listens for the result.
    connect(this, &BrowseModeSmall_RowItemBase::signal_btn_add_to_collections_clicked, manager,
            &UiDriverManager::Slot_GatherCollection, Qt::QueuedConnection);
}

IntBrowseModeSmall_RowItem_PriceShow* IntBrowseModeSmall_RowItem::PriceStrip() {
    // Callers that must not create the strip test the priceStrip field instead of calling this.
    if (!priceStrip) {
        priceStrip = new IntBrowseModeSmall_RowItem_PriceShow(contentLabel);
        // The explicit hide has to come before addWidget: a layout in a visible window shows a new
        // child unless it was hidden explicitly.
        priceStrip->hide();
        contentGrid->addWidget(priceStrip, 0, 1, 4, 1, Qt::AlignBottom | Qt::AlignRight);
        priceStrip->raise();
    }
    return priceStrip;
}

Clickable_QLabel* IntBrowseModeSmall_RowItem::MaskLabel() {
    // The mask belongs to the tile and not to the content label, so it covers the whole card and
    // takes its clicks: a masked tile opens the completion form and not the model's details.
    if (!maskLabel) {
        maskLabel = new Clickable_QLabel(this);
        maskLabel->setObjectName(QStringLiteral("maskLabel"));
        maskLabel->setFixedSize(185, 250);
        maskLabel->setAlignment(Qt::AlignCenter);
        maskLabel->setText(QStringLiteral("请完善模型信息"));
        maskLabel->hide();
        outerGrid->addWidget(maskLabel, 0, 1, Qt::AlignCenter);
        maskLabel->raise();
        connect(maskLabel, &Clickable_QLabel::clicked, this,
                &IntBrowseModeSmall_RowItem::slot_ql_mask_uncomplete_clicked);
    }
    return maskLabel;
}

// Can run again on the same tile with another model. The item is stored first, because the steps
// below and later clicks all read it.
void IntBrowseModeSmall_RowItem::SetItemData(int key, ShowItemDataModel shown) {
    itemKey = key;
    item = shown;
    nameLabel->setText(ElideToWidth(item.GetName(), 11));
    nameLabel->setToolTip(PlainToolTip(item.GetName()));

    // Clearing the path cuts off a picture still under way for the former model: its callback
    // compares paths, finds a difference and drops the result.
    thumbPath.clear();
    thumbShown = false;
    const QString url = item.GetThumbUrl();
    if (url.isEmpty())
        SetLabelPicture(thumbLabel, kThumbSide, kThumbSide,
                        QStringLiteral(":images/kiv/collections/bg_default_album.png"), false);
    else
        LoadThumbnail(url);

    spareLabel->hide();
    contentLabel->show();

    collected = Cache_DataDriver::Instance()->IsCollected(11, item.GetId());
    collectButton->SetChecked(collected);
    // A free model never shows the strip: one that has none stays without.
    if (item.GetPrice() > 0 || priceStrip)
        PriceStrip()->SetPrice(item.GetPrice());

    // On other pages no mask or edit link is made, so their tiles do not pay for these widgets.
    if (pageId == kUploadsBrowsePage || pageId == kSalesAlbumsPage)
        ShowOwnerState();
}

// An incomplete record outranks its audit state. With is_complate 1, audit_status 0 shows the
// waiting text, 2 the rejected text, and 1 or no readable number shows no mask. The keys are
// spelled as the record has them.
void IntBrowseModeSmall_RowItem::ShowOwnerState() {
    const Json::Value& record = item.GetJson();
    int audit = 1;
    Clickable_QLabel* mask = MaskLabel();
    if (SaysNo(record, "is_complate")) {
        mask->setText(QStringLiteral("请完善模型信息"));
        mask->show();
    } else if (NumberOf(record, "audit_status", audit) && audit != 1) {
        // The value is read only after NumberOf has succeeded, because a failed parse also leaves
        // 0 here, which would pass for a model awaiting its audit.
        mask->setText(audit == 0 ? QStringLiteral("待审核") : QStringLiteral("审核未通过"));
        mask->show();
    }
    auto* editLink = new Clickable_QLabel(contentLabel);
    editLink->setObjectName(QStringLiteral("editLink"));
    editLink->setText(QStringLiteral("编辑"));
    // Same cell and side as the action button; the raise below puts the link over it. Link and
    // mask lead to the same form.
    contentGrid->addWidget(editLink, 7, 1, Qt::AlignRight | Qt::AlignVCenter);
    connect(editLink, &Clickable_QLabel::clicked, this, &IntBrowseModeSmall_RowItem::slot_ql_mask_uncomplete_clicked);
    editLink->raise();
}

// Ends in one of three ways: a refused address is logged and dropped, a file already on disk is
// shown at once, and anything else is queued for download and shown when Slot_head_pic_loaded
// hears of it. thumbPath has to be set before the last two, as both compare with it.
void IntBrowseModeSmall_RowItem::LoadThumbnail(const QString& url) {
    // The one rule for paths from service addresses: a refused address has no local path at all.
    thumbPath = UiDriverManager::Instance()->GetPicLocalPath(url);
    if (thumbPath.isEmpty()) {
        LogWriter::Instance()->Write(QStringLiteral("IntBrowseModeSmall_RowItem::set_pic refused:%1").arg(url), 2);
        return;
    }
    if (QFileInfo::exists(thumbPath)) {
        ShowThumbFile(thumbPath, QStringLiteral("set_pic"));
        return;
    }
    thumbDownloader = UtilityDownloadManager::Instance()->GetLoopDownloader();
    // Without a downloader the tile goes on without this picture; nothing is queued.
    if (!thumbDownloader)
        return;
    // Connected before the task is added, so that a quick finish is not missed. The tile may come
    // here again for another model, and the unique connection keeps the slot from running twice
    // for one picture.
    connect(thumbDownloader->Notifier(), SIGNAL(Signal_one_pic_download_finished(QString)), this,
            SLOT(Slot_head_pic_loaded(QString)), Qt::UniqueConnection);
    // The role's queueing wakes the downloader itself.
    thumbDownloader->AddTaskWithUrl(item.GetId(), url, false);
    LogWriter::Instance()->Write(
        QStringLiteral("IntBrowseModeSmall_RowItem::set_pic:%1,%2").arg(item.GetId()).arg(url), 0);
}

void IntBrowseModeSmall_RowItem::Slot_head_pic_loaded(QString path) {
    // The signal carries the path of whichever picture has finished, other tiles' included, so
    // each tile picks out its own. A tile that expects no picture takes none.
    if (thumbPath.isEmpty() || path != thumbPath)
        return;
    ShowThumbFile(path, QStringLiteral("Slot_head_pic_loaded"));
}

// The file is read and shrunk to the thumbnail on a worker; the label keeps what it shows until then, and
// for good when the file cannot be read.
void IntBrowseModeSmall_RowItem::ShowThumbFile(const QString& path, const QString& caller) {
    // Path and caller are captured by value because the callback runs after this method has
    // returned.
    PictureJobs::Load(path, QSize(kThumbSide, kThumbSide), PictureJobs::Fit::Shrink, this,
                      [this, path, caller](const QImage& picture) {
                          if (path != thumbPath)
                              return; // the tile shows another model by now
                          if (picture.isNull()) {
                              LogWriter::Instance()->Write(
                                  QStringLiteral("Fail:=IntBrowseModeSmall_RowItem::%1:=").arg(caller) + path, 0);
                              return;
                          }
                          // The picture arrives as a QImage, which a worker thread may handle; a
                          // QPixmap belongs to the GUI thread and is therefore made only here.
                          thumbLabel->setPixmap(QPixmap::fromImage(picture));
                          // Stays false for the default picture and for a file that could not be
                          // read.
                          thumbShown = true;
                      });
}

void IntBrowseModeSmall_RowItem::slot_this_clicked() {
    emit signal_item_clicked(item);
}

QWidget* IntBrowseModeSmall_RowItem::DownloadControl() const {
    // On the downloads page this is the delete button.
    return actionButton;
}

// The cheap refusals come before the pay check, so nobody is taken through payment for a model
// that is already on disk, is on its way or has an unusable file. A second click during a download
// is ignored without a message.
void IntBrowseModeSmall_RowItem::slot_btn_down_clicked() {
    UiDriverManager* manager = UiDriverManager::Instance();
    if (Cache_DataDriver::Instance()->IsSkpLoaded(item.GetId())) {
        Hint(QStringLiteral("该模型已下载"));
        return;
    }
    if (manager->IsModelFileLoading(item.GetId(), 1))
        return;
    if (!IsModelOrTextureFile(item.GetSkpFile())) {
        Hint(QStringLiteral("该模型数据有异常，请加QQ群反馈给客服(群号见软件右下角)，感谢！"));
        return;
    }
    // The callback captures nothing and works on the model handed to it, so it does not depend on
    // what the tile shows by then.
    PassPayCheckThenDownload([](BrowseModeSmall_RowItemBase*, const ShowItemDataModel& clicked) {
        UiDriverManager::Instance()->Slot_DownloadSkpFile(0, clicked.GetId(), clicked.GetSkpFile(), 1);
    });
}

// The order matters: copies, then the file, then the cache mark, then the signal. A failed removal
// stops before the mark changes, so the model still counts as downloaded.
void IntBrowseModeSmall_RowItem::slot_remove_loaded_clicked() {
    UiDriverManager* manager = UiDriverManager::Instance();
    // An address that leads out of the download folder has no local file: nothing of it is touched.
    const QString path = manager->GetItemLocalPath(item.GetSkpFile());
    const QFileInfo file(path);
    // The copies made for drags go with the file.
    manager->RemoveItemFileCopies(item);
    // exists() follows a link and is false when its target is gone, so isSymLink catches the
    // dangling link, which remove then deletes itself. A file that is already missing counts as
    // removed and the method goes on.
    if (!path.isEmpty() && (file.exists() || file.isSymLink()) && !QFile::remove(path)) {
        LogWriter::Instance()->Write(
            QStringLiteral("IntUiDownloadItem::slot_delete_skp_clicked():删除失败-%1").arg(path), 2);
        // The file is still there: the model stays downloaded, and the user learns why.
        manager->ShowTip(QStringLiteral("模型文件删除失败，请关闭正在使用它的程序后重试。"));
        return;
    }
    // Changed before the signal goes out, so that a list reloading on it already finds the model
    // marked anew.
    manager->SetModelTypeInCache(item.GetId(), 1);
    emit signal_remove_load(item.GetId());
}

// The tile listens for the collected signal only from its first click on. The connection is made
// before the request is sent, and repeated clicks do not add a second one.
void IntBrowseModeSmall_RowItem::slot_btn_add_to_collections_clicked() {
    connect(UiDriverManager::Instance(), &UiDriverManager::signal_collect_a_object, this,
            &IntBrowseModeSmall_RowItem::Slot_collected_succ, Qt::UniqueConnection);
    emit signal_btn_add_to_collections_clicked(item.GetId());
}

void IntBrowseModeSmall_RowItem::Slot_collected_succ(int modelId) {
    // Another tile's success is not this one's: it keeps waiting for its own.
    if (modelId != item.GetId())
        return;
    // The success says the model is now in an album. A model already collected (in another album) stays
    // marked: toggling it would show it uncollected until the next reload.
    if (!collectButton->IsChecked())
        collectButton->Toggle();
    collected = true;
    // The tile stops listening once its own model is in; the next click on the collect button
    // connects it again.
    disconnect(UiDriverManager::Instance(), &UiDriverManager::signal_collect_a_object, this,
               &IntBrowseModeSmall_RowItem::Slot_collected_succ);
}

// Only the uploads page has the edit button. It is built the first time the mouse enters and
// merely shown after that, so tiles never hovered over do without it.
void IntBrowseModeSmall_RowItem::MouseInLook() {
    if (pageId != kUploadsBrowsePage)
        return;
    if (!openEditButton) {
        openEditButton = new My_button(1, this);
        openEditButton->setObjectName(QStringLiteral("openEditButton"));
        openEditButton->SetImageFile(QStringLiteral(":/images/kiv_interior/main/item/btn_open_edit.png"));
        openEditButton->raise();
        // In the tile's coordinates, where the card starts at x 10: the button sits 3 pixels
        // inside the card's left edge.
        openEditButton->setGeometry(13, 8, 19, 19);
        connect(openEditButton, &My_button::clicked, this,
                &IntBrowseModeSmall_RowItem::slot_btn_additional_opt_clicked);
    }
    openEditButton->show();
}

// Either widget may not exist yet, since the button waits for a hover and the menu for a click.
// Hiding the menu too keeps it from staying open on a tile the mouse has left.
void IntBrowseModeSmall_RowItem::MouseOutLook() {
    if (openEditButton)
        openEditButton->hide();
    if (optionsList)
        optionsList->hide();
}

void IntBrowseModeSmall_RowItem::slot_btn_additional_opt_clicked() {
    if (!optionsList) {
        optionsList = new UiCollectionOpenEditButton_ListMenu(this, UiCollectionOpenEditButton_ListMenu::EditAndDelete());
        connect(optionsList, &UiCollectionOpenEditButton_ListMenu::signal_btn_clicked, this,
                &IntBrowseModeSmall_RowItem::slot_btn_pop_list_menu_clicked);
        // The button spans y 8 to 27, so a menu at 25 overlaps its lower edge and the pointer
        // crosses no gap on the way. The menu keeps its own size.
        optionsList->setGeometry(13, 25, optionsList->width(), optionsList->height());
        optionsList->raise();
    }
    optionsList->show();
}

// Id 1 opens the editor; every other id goes on to the delete on the uploads page. A new menu
// entry needs its own branch above that, or choosing it deletes the model.
void IntBrowseModeSmall_RowItem::slot_btn_pop_list_menu_clicked(int id) {
    if (id == 1) {
        OpenForm("PopupModelUpdateEditor", item.GetId());
        return;
    }
    if (pageId != kUploadsBrowsePage)
        return;
    // Copied because the work runs on a pool thread and may outlast the tile, so neither lambda
    // may touch the tile or its item.
    const int modelId = item.GetId();
    // The delete goes on whatever becomes of the row (a list rebuilds its rows); its end is the window's,
    // unless the account signed out meanwhile.
    CallExecutor::Pool().Run(
        UiDriverManager::Instance(),
        [modelId] {
            return Kiv_UserCollections_DataDriver::Instance()->ApiDeleteModelOnRemoteServer(modelId);
        },
        [session = AccountSession::Current().serial](bool deleted) {
            // The serial was taken when the delete was started. If that session has ended, the
            // result belongs to an account no longer signed in and is dropped without a tip or a
            // page switch.
            if (!AccountSession::HasEnded(session))
                AfterOwnerDelete(deleted);
        });
}

// Called from a lambda that holds no tile, so it must stay static and reach the window through the
// manager alone. A failure leaves the current page as it is.
void IntBrowseModeSmall_RowItem::AfterOwnerDelete(bool deleted) {
    UiDriverManager* manager = UiDriverManager::Instance();
    if (!deleted) {
        manager->ShowTip(QStringLiteral("模型删除失败，请稍后重试。"));
        return;
    }
    manager->Slot_TopBar_TabNavigation_Switch(708);
}

// Serves both the mask and the edit link, so a complete model can be edited through the same form.
void IntBrowseModeSmall_RowItem::slot_ql_mask_uncomplete_clicked() {
    OpenForm("PopupCompleteModels", item.GetId());
}
