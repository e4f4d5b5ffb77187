/*
 * Shows one album as a tile and turns the clicks on it into signals that carry the album id. The
 * constructor builds the widgets once; SetItemData then fills them and chooses between the
 * new-album picture and the album panel. Covers take a longer path: the covers helper supplies a
 * local file, at once or through Slot_head_pic_loaded, and ShowCoverFile has it decoded into a
 * label. The decodes still running are counted, so that the tile can tell when its cover is
 * complete. Options button and list exist only for the pointer's visit and are hidden again when
 * it leaves.
 */
#include "IntPageCollectionsIndex_RowItem.h"
#include "Cache_DataDriver.h"
#include "Clickable_QLabel.h"
#include "Father_Table_Flow_FastReload.h"
#include "IntPageCollectionsIndex_NumberDisplay.h"
#include "InteriorResources.h"
#include "JsonParse.h"
#include "My_button.h"
#include "PictureJobs.h"
#include "ReplyText.h"
#include "TextHelpers.h"
#include "UiCollectionOpenEditButton_ListMenu.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QLabel>

#include <json/value.h>

#include <limits>

namespace {

constexpr int kCoverSide = 181;

// The looks of the frame, the name and the separator, one sheet for every tile of a grid: a sheet of its own
// on each of them would be parsed and matched again for every tile.
const QString kTileSheet = QStringLiteral(
    "IntPageCollectionsIndex_RowItem .QWidget#tileFrame{border:1px solid rgb(31,42,55);background-color:rgb(28,38,49);}"
    "IntPageCollectionsIndex_RowItem QLabel#nameLabel{color:rgb(188,190,193);font:12px;}"
    "IntPageCollectionsIndex_RowItem .QWidget#separator{background-color:rgb(46,58,71);}");
// Two thumbnails and the 1 pixel gap between them fill the cover's side: 90 + 1 + 90 = 181.
constexpr int kThumbSide = 90;

// The shared downloader keys its tasks by int: a key of a large album id is folded into that range. Its
// arrival is matched by the local file, not by this number.
int DownloaderId(qint64 key) {
    // Album 21474837 has the key 2147483701 for its first picture, which is too large for an int
    // and becomes 2147483701 - 2147483647 = 54.
    return int(key % std::numeric_limits<int>::max());
}

} // namespace

IntPageCollectionsIndex_RowItem::IntPageCollectionsIndex_RowItem(Father_Table_Flow_FastReload* grid, int)
    : Father_Table_Flow_FastReload_Row(grid), ownerGrid(grid),
      covers(this, AlbumCoverPictures::EmptyParts::KeepPlace, QStringLiteral("IntPageCollectionsIndex_RowItem")) {
    InitInteriorImages();
    InitThisUI();
}

void IntPageCollectionsIndex_RowItem::InitThisUI() {
    setObjectName(QStringLiteral("IntPageCollectionsIndex_RowItem"));
    setFixedSize(195, 250);
    // A tile without a grid, or whose grid has no parent widget for its rows yet, has to carry the
    // sheet itself.
    if (ownerGrid && ownerGrid->RowsParent())
        ownerGrid->StyleRows(kTileSheet);
    else
        setStyleSheet(kTileSheet);

    outerFrame = new QWidget(this);
    outerFrame->setObjectName(QStringLiteral("tileOuterFrame"));
    outerFrame->setFixedSize(185, 250);
    frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("tileFrame"));
    frame->setFixedSize(185, 250);
    frame->setAttribute(Qt::WA_StyledBackground, true);
    content = new QWidget(this);
    content->setObjectName(QStringLiteral("tileContent"));
    // Two pixels smaller than the frame each way, so that when centred it leaves the frame's 1
    // pixel border visible all round.
    content->setFixedSize(183, 248);
    content->setCursor(Qt::PointingHandCursor);

    tileGrid = new QGridLayout(this);
    ZeroGridLayoutSpacing(tileGrid);
    tileGrid->setColumnStretch(0, 1);
    tileGrid->setColumnStretch(1, 0);
    tileGrid->setColumnMinimumWidth(1, 185);
    // The three layers share one cell. Siblings stack in the order they were created, so content
    // lies on top and receives the mouse.
    for (QWidget* layer : {outerFrame, frame, content})
        tileGrid->addWidget(layer, 0, 1, Qt::AlignCenter);

    newAlbumPicture = new Clickable_QLabel(content);
    newAlbumPicture->setObjectName(QStringLiteral("newAlbumPicture"));
    newAlbumPicture->setFixedSize(181, 246);
    newAlbumPicture->setAlignment(Qt::AlignCenter);
    newAlbumPicture->hide();
    albumPanel = new Clickable_QLabel(content);
    albumPanel->setObjectName(QStringLiteral("albumPanel"));
    albumPanel->setFixedSize(181, 246);
    contentGrid = new QGridLayout(content);
    ZeroGridLayoutSpacing(contentGrid);
    // The two faces of the tile share this cell as well; SetItemData shows one and hides the
    // other.
    contentGrid->addWidget(newAlbumPicture, 0, 0, Qt::AlignCenter);
    contentGrid->addWidget(albumPanel, 0, 0, Qt::AlignCenter);

    optionsButton = new My_button(1, content);
    optionsButton->setObjectName(QStringLiteral("optionsButton"));
    optionsButton->SetImageFile(QStringLiteral(":images/kiv_interior/main/item/btn_open_edit.png"));
    optionsButton->setGeometry(13, 8, 19, 19);
    optionsButton->hide();
    // The option list is built at the options button's first click: most tiles never open it.

    nameLabel = new QLabel(albumPanel);
    nameLabel->setObjectName(QStringLiteral("nameLabel"));
    nameLabel->setFixedSize(165, 25);
    nameLabel->setAlignment(Qt::AlignCenter);
    nameLabel->setTextFormat(Qt::PlainText);
    // Lets the mouse through to albumPanel, so a click on the name counts as a click on the tile.
    // The thumbnails and the cover do the same.
    nameLabel->setAttribute(Qt::WA_TransparentForMouseEvents);

    panelGrid = new QGridLayout(albumPanel);
    ZeroGridLayoutSpacing(panelGrid);
    panelGrid->setColumnMinimumWidth(0, kCoverSide);
    for (int n = 1; n <= 4; ++n) {
        auto* thumb = new QLabel(albumPanel);
        thumb->setObjectName(QStringLiteral("thumb%1").arg(n));
        thumb->setFixedSize(kThumbSide, kThumbSide);
        thumb->setAlignment(Qt::AlignCenter);
        thumb->setAttribute(Qt::WA_TransparentForMouseEvents);
        // 1 and 2 on the first row, 3 and 4 on the second; the odd ones on the left.
        panelGrid->addWidget(thumb, n <= 2 ? 0 : 2, 0, n % 2 == 1 ? Qt::AlignLeft : Qt::AlignRight);
        thumbnails.insert(n, thumb);
    }
    panelGrid->setRowMinimumHeight(1, 1);
    // The rows of fixed height need 90 + 1 + 90 + 29 + 1 + 29 = 240 of the panel's 246 pixels;
    // this empty row takes up the rest and keeps the name and the counters at the bottom.
    panelGrid->setRowStretch(3, 1);
    panelGrid->setRowMinimumHeight(4, 29);
    panelGrid->addWidget(nameLabel, 4, 0, Qt::AlignCenter);

    separator = new QWidget(albumPanel);
    separator->setObjectName(QStringLiteral("separator"));
    separator->setFixedHeight(1);
    separator->setAttribute(Qt::WA_StyledBackground, true);
    panelGrid->addWidget(separator, 5, 0);

    modelsCounter = new IntPageCollectionsIndex_NumberDisplay(
        albumPanel, QStringLiteral(":/images/kiv_interior/main/ic_model.png"), QStringLiteral("模型"));
    modelsCounter->setObjectName(QStringLiteral("modelsCounter"));
    modelsCounter->setFixedSize(88, 29);
    collectionsCounter = new IntPageCollectionsIndex_NumberDisplay(
        albumPanel, QStringLiteral(":/images/kiv_interior/main/ic_collect.png"), QStringLiteral("收藏"));
    collectionsCounter->setObjectName(QStringLiteral("collectionsCounter"));
    collectionsCounter->setFixedSize(88, 29);
    // Both counters sit in the same cell, pushed to opposite edges: 88 + 88 = 176 fits the 181
    // pixel column without overlap.
    panelGrid->addWidget(modelsCounter, 6, 0, Qt::AlignRight | Qt::AlignVCenter);
    panelGrid->addWidget(collectionsCounter, 6, 0, Qt::AlignLeft | Qt::AlignVCenter);

    coverLabel = new QLabel(albumPanel);
    coverLabel->setObjectName(QStringLiteral("coverLabel"));
    // Placed by hand instead of in the grid, because it lies over the area of the four thumbnails.
    // It stays hidden until it has a picture, or it would cover the mosaic.
    coverLabel->setGeometry(2, 2, kCoverSide, kCoverSide);
    coverLabel->setAlignment(Qt::AlignCenter);
    coverLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    coverLabel->hide();

    optionsButton->raise();

    connect(newAlbumPicture, &Clickable_QLabel::clicked, this, &IntPageCollectionsIndex_RowItem::slot_this_clicked);
    connect(albumPanel, &Clickable_QLabel::clicked, this, &IntPageCollectionsIndex_RowItem::slot_this_clicked);
    connect(optionsButton, &My_button::clicked, this, &IntPageCollectionsIndex_RowItem::slot_btn_album_delete_clicked);
    connect(collectionsCounter, &IntPageCollectionsIndex_NumberDisplay::signal_clicked, this,
            &IntPageCollectionsIndex_RowItem::slot_ql_collect_clicked);
}

// The position in the list is not used. The name and id come from the record itself, while the
// counters and the cover are read from its JSON text.
void IntPageCollectionsIndex_RowItem::SetItemData(int, JsonItemRecord item) {
    albumId = item.GetId();
    nameLabel->setText(ElideToWidth(item.GetName(), 11));
    nameLabel->setToolTip(PlainToolTip(item.GetName()));
    if (albumId == 0) {
        SetLabelPicture(newAlbumPicture, 181, 246, QStringLiteral(":images/kiv/collections/bg_add_new.png"), false);
        newAlbumPicture->show();
        albumPanel->hide();
        return;
    }
    albumJson = QString::fromStdString(item.GetJson());
    Json::Value root;
    // Text that is not a JSON object ends the filling here: id, name and albumJson are already
    // new, while counters, collected state and cover stay as they were.
    if (!ParseJsonText(albumJson, root) || !root.isObject())
        return;
    const QString mediaUrl = ReplyText::TextOf(root, "media_url");
    const QString cover = ReplyText::TextOf(root, "cover");
    SetCounts(ReplyText::IntOf(root, "model_num"), ReplyText::IntOf(root, "coll_num"));
    SetCollected(item.IsCollected());
    // An album without a cover gets the default picture straight away, with no download or decode
    // to wait for.
    if (cover.isEmpty()) {
        SetLabelPicture(coverLabel, kCoverSide, kCoverSide, QStringLiteral(":images/kiv/collections/bg_default_album.png"),
                        false);
        coverLabel->show();
    } else {
        SetCoverPicture(mediaUrl, cover);
    }
    newAlbumPicture->hide();
    albumPanel->show();
}

void IntPageCollectionsIndex_RowItem::SetCoverPicture(const QString& mediaUrl, const QString& cover) {
    // Empty parts keep their place: the mosaic leaves it empty.
    const int id = albumId;
    // Places count from 1 and PictureKey counts from 0, hence place - 1: album 7 gets key 701 for
    // place 1 and 704 for place 4. The id is copied into the callback, so the keys do not depend
    // on a later change of albumId.
    covers.Load(
        cover, mediaUrl, [id](int place) { return DownloaderId(PictureKey(id, place - 1)); },
        [this](int place, const QString& path) { ShowCoverFile(place, path); });
}

void IntPageCollectionsIndex_RowItem::ShowCoverFile(int n, const QString& path) {
    // The labels are the tile's children: while a decode can still come back, the tile is there too.
    if (covers.Count() < 2) {
        QLabel* cover = coverLabel;
        // Raised before the job starts and lowered in its callback whether or not the picture
        // could be shown, so a file that fails to decode does not keep IsCoverShown false.
        ++decodingPictures;
        PictureJobs::ShowInLabel(cover, path, QSize(kCoverSide, kCoverSide), PictureJobs::Fit::Shrink,
                                 [this, cover](bool shown) {
                                     --decodingPictures;
                                     // The label appears only once it holds a picture; after a
                                     // failed decode its visibility is left alone.
                                     if (shown)
                                         cover->show();
                                 });
        return;
    }
    // A place without a label, such as 5, yields null here: its picture is skipped and the count
    // stays untouched.
    if (QLabel* thumb = thumbnails.value(n)) {
        ++decodingPictures;
        PictureJobs::ShowInLabel(thumb, path, QSize(kThumbSide, kThumbSide), PictureJobs::Fit::Shrink,
                                 [this](bool) { --decodingPictures; });
    }
}

void IntPageCollectionsIndex_RowItem::Slot_head_pic_loaded(QString localPath) {
    // Arrived translates the file into a place of this cover. A result of 0 means there is nothing
    // to show here, as with a picture meant for another tile.
    if (const int n = covers.Arrived(localPath))
        ShowCoverFile(n, localPath);
}

void IntPageCollectionsIndex_RowItem::SetCounts(int models, int collections) {
    modelsCounter->SetNumber(models);
    collectionsCounter->SetNumber(collections);
}

void IntPageCollectionsIndex_RowItem::SetCollected(bool on) {
    // The field and the counter's look change together, since the field is what the click signals
    // report.
    collected = on;
    collectionsCounter->SetChecked(on);
}

void IntPageCollectionsIndex_RowItem::slot_this_clicked() {
    // The new-album tile sends this signal too, and its id of 0 is what sets it apart.
    emit signal_this_clicked(albumId, albumJson, collected);
}

// Creates the list once and returns the same one afterwards, so its signal is connected a single
// time. As a child of content it is deleted along with the tile.
UiCollectionOpenEditButton_ListMenu* IntPageCollectionsIndex_RowItem::OptionsList() {
    if (!optionsList) {
        optionsList =
            new UiCollectionOpenEditButton_ListMenu(content, UiCollectionOpenEditButton_ListMenu::EditAndDelete());
        optionsList->setObjectName(QStringLiteral("optionsList"));
        // Lines up with the button's left edge at 13. The button ends at 8 + 19 = 27, so the list
        // overlaps it by 2 pixels.
        optionsList->move(13, 25);
        optionsList->hide();
        connect(optionsList, &UiCollectionOpenEditButton_ListMenu::signal_btn_clicked, this,
                &IntPageCollectionsIndex_RowItem::slot_btn_album_opt_clicked);
    }
    return optionsList;
}

void IntPageCollectionsIndex_RowItem::slot_btn_album_delete_clicked() {
    UiCollectionOpenEditButton_ListMenu* optionsList = OptionsList();
    // A list that was just built is hidden, so the first click opens it and the next one closes
    // it.
    optionsList->setVisible(!optionsList->isVisible());
    // MouseInLook raises the button, so an opening list must be lifted above it again where they
    // overlap.
    if (optionsList->isVisible())
        optionsList->raise();
}

void IntPageCollectionsIndex_RowItem::slot_btn_album_opt_clicked(int entry) {
    if (entry == 1)
        return;
    emit signal_album_delete(albumId);
}

void IntPageCollectionsIndex_RowItem::slot_ql_collect_clicked() {
    // Listening starts before the signal goes out, so a broadcast sent while the page handles the
    // click is not missed. UniqueConnection keeps repeated clicks from adding further connections,
    // and the queued call runs later from the event loop.
    connect(UiDriverManager::Instance(), &UiDriverManager::Signal_Action_Msg, this,
            &IntPageCollectionsIndex_RowItem::Slot_Action_Msg_Recv,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    emit signal_ql_collect_clicked(albumId, collected);
}

void IntPageCollectionsIndex_RowItem::Slot_Action_Msg_Recv(QString, QString) {
    // Stops at the first broadcast to arrive, whatever its action; the next collect click connects
    // again.
    disconnect(UiDriverManager::Instance(), &UiDriverManager::Signal_Action_Msg, this,
               &IntPageCollectionsIndex_RowItem::Slot_Action_Msg_Recv);
}

void IntPageCollectionsIndex_RowItem::slot_ql_tags_clicked() {
    // The target is set before the form is requested, so it is in place by the time the form is
    // shown.
    Cache_DataDriver::Instance()->SetTagsTarget(albumId, tagsText, this);
    UiDriverManager::Instance()->Slot_ShowTagsForm(2);
}

void IntPageCollectionsIndex_RowItem::slot_ql_tags_reset(QString) {}

void IntPageCollectionsIndex_RowItem::MouseInLook() {
    Father_Table_Flow_FastReload_Row::MouseInLook();
    // The new-album tile has nothing to edit or delete, so its button stays hidden.
    if (albumId != 0) {
        optionsButton->show();
        optionsButton->raise();
    }
}

void IntPageCollectionsIndex_RowItem::MouseOutLook() {
    Father_Table_Flow_FastReload_Row::MouseOutLook();
    optionsButton->hide();
    // Still null on a tile whose options were never opened. Hiding the list here means it is
    // closed when the pointer returns.
    if (optionsList)
        optionsList->hide();
}
