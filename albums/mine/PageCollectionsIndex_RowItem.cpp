/*
 * Builds an album tile and fills it from an album record. InitThisUI lays two faces over each
 * other, the create picture and the album content, and SetItemData decides which one shows: id 0
 * gets the picture, other ids are filled from the album's JSON. Cover files reach ShowCoverFile
 * either through the callback given in LoadCover or later through Slot_head_pic_loaded. Clicks and
 * deletions leave as signals with the album id, for the table's owner to act on.
 */
#include "PageCollectionsIndex_RowItem.h"
#include "AlbumResources.h"
#include "C_TextButton.h"
#include "Cache_DataDriver.h"
#include "Clickable_QLabel.h"
#include "JsonParse.h"
#include "Login2_DataDriver.h"
#include "My_button.h"
#include "PictureJobs.h"
#include "PageCollectionsIndex_ViewTable.h"
#include "ReplyText.h"
#include "TextHelpers.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>

#include <json/json.h>

namespace {

// The cover file, decoded and scaled to the label on a worker; the label shows it when it is ready.
void ShowScaled(QLabel* label, const QString& path, int width, int height) {
    PictureJobs::Load(path, QSize(width, height), PictureJobs::Fit::Stretch, label, [label](const QImage& picture) {
        // The QPixmap is made here and not on the worker, because pixmaps and labels belong to the
        // GUI thread, while a QImage may be decoded elsewhere.
        label->setPixmap(QPixmap::fromImage(picture));
    });
}

} // namespace

PageCollectionsIndex_RowItem::PageCollectionsIndex_RowItem(PageCollectionsIndex_ViewTable* table, int)
    : Father_Table_Flow_FastReload_Row(table), ownerTable(table),
      coverPictures(this, AlbumCoverPictures::EmptyParts::Skip, QStringLiteral("PageCollectionsIndex_RowItem")) {
    InitThisUI();
}

// The tiles' look, on their table's content widget: frame, title, tags and counts by name.
QString PageCollectionsIndex_RowItem::RowsStyleSheet() {
    // The selectors match on the object names given in InitThisUI, so renaming a widget there
    // without changing this sheet drops its look.
    return QStringLiteral(
        "PageCollectionsIndex_RowItem QWidget#tileFrame{border:1px solid rgb(238,238,238);"
        "background-color:rgb(255,255,255);}"
        "PageCollectionsIndex_RowItem QLabel#titleLabel{color:rgb(48,48,48);font:14px;}"
        "PageCollectionsIndex_RowItem QLabel#tagsButton{color:rgb(48,48,48);font:12px;}"
        "PageCollectionsIndex_RowItem QLabel#spareCountLabel,PageCollectionsIndex_RowItem QLabel#countLabel"
        "{color:rgb(143,143,143);font:12px;}");
}

void PageCollectionsIndex_RowItem::InitThisUI() {
    InitAlbumImages();
    if (ownerTable)
        ownerTable->StyleRows(RowsStyleSheet());
    setFixedSize(195, 250);
    SetBackgroundColor(this, 255, 255, 255, 0);

    background = new QWidget(this);
    background->setObjectName(QStringLiteral("tileBackground"));
    background->setFixedSize(190, 250);
    SetBackgroundColor(background, 249, 249, 249, 0);
    frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("tileFrame"));
    frame->setFixedSize(188, 248);
    clickArea = new QWidget(this);
    clickArea->setObjectName(QStringLiteral("clickArea"));
    clickArea->setFixedSize(188, 248);
    clickArea->setCursor(Qt::PointingHandCursor);
    // The three layers share one cell, and clickArea, created last, lies on top and takes the
    // mouse. Column 1 needs 190 of the tile's 195 pixels; the stretching column 0 takes the other
    // 5 as a gap on the left.
    tileLayout = new QGridLayout(this);
    ZeroGridLayoutSpacing(tileLayout);
    tileLayout->setColumnStretch(0, 1);
    tileLayout->setColumnMinimumWidth(1, 190);
    tileLayout->addWidget(background, 0, 1, Qt::AlignCenter);
    tileLayout->addWidget(frame, 0, 1, Qt::AlignCenter);
    tileLayout->addWidget(clickArea, 0, 1, Qt::AlignCenter);

    deleteButton = new My_button(1, clickArea);
    deleteButton->setObjectName(QStringLiteral("deleteButton"));
    deleteButton->SetImageFile(QStringLiteral(":images/kiv/collections/icon_album_delete.png"));
    deleteButton->SetToolTipText(QStringLiteral("删除相册"));
    deleteButton->setFixedSize(32, 32);
    deleteButton->move(148, 10);
    deleteButton->hide();

    newAlbumPicture = new Clickable_QLabel(clickArea);
    newAlbumPicture->setObjectName(QStringLiteral("newAlbumPicture"));
    newAlbumPicture->setFixedSize(186, 246);
    newAlbumPicture->hide();
    content = new Clickable_QLabel(clickArea);
    content->setObjectName(QStringLiteral("tileContent"));
    content->setFixedSize(186, 246);
    SetBackgroundColor(content, 251, 251, 251, 0);
    stackLayout = new QGridLayout(clickArea);
    ZeroGridLayoutSpacing(stackLayout);
    stackLayout->addWidget(newAlbumPicture, 0, 0, Qt::AlignCenter);
    stackLayout->addWidget(content, 0, 0, Qt::AlignCenter);
    // The button is created before the two faces that share its parent, so without this they would
    // cover it and take its clicks.
    deleteButton->raise();

    titleLabel = new QLabel(QStringLiteral("这是一个测试相册"), content);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    // Names are shown letter for letter; with the label's default format, a name that looks like
    // HTML would be rendered as rich text.
    titleLabel->setTextFormat(Qt::PlainText);
    titleLabel->setFixedSize(165, 25);
    titleLabel->setAlignment(Qt::AlignCenter);
    // Lets a press on the title fall through to content, so the whole face opens the album.
    titleLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    tagsButton = new C_TextButton(content);
    tagsButton->setObjectName(QStringLiteral("tagsButton"));
    tagsButton->setFixedSize(165, 15);
    tagsButton->SetText(QStringLiteral("标签：无"));
    tagsButton->SetClickable(false);
    tagsButton->setAttribute(Qt::WA_TransparentForMouseEvents);
    spareCountLabel = new QLabel(QStringLiteral("30个模型"), content);
    spareCountLabel->setObjectName(QStringLiteral("spareCountLabel"));
    countLabel = new QLabel(QStringLiteral("30张图片"), content);
    countLabel->setObjectName(QStringLiteral("countLabel"));

    contentLayout = new QGridLayout(content);
    ZeroGridLayoutSpacing(contentLayout);
    contentLayout->setColumnStretch(1, 1);
    contentLayout->setColumnMinimumWidth(0, 8);
    contentLayout->setColumnMinimumWidth(2, 8);
    contentLayout->setRowMinimumHeight(0, 30);
    contentLayout->addWidget(titleLabel, 0, 1, Qt::AlignCenter);
    contentLayout->setRowMinimumHeight(2, 5);
    // Places run from 1 to 4, two to a row: i = 2 gives place 3 in grid row 3 on the left, i = 3
    // gives place 4 on its right. Both labels of a row share column 1, which is 186 - 2 * 8 = 170
    // wide, so 10 pixels stay free between them.
    for (int i = 0; i < 4; ++i) {
        auto* preview = new QLabel(content);
        preview->setObjectName(QStringLiteral("preview%1").arg(i + 1));
        preview->setFixedSize(80, 80);
        contentLayout->addWidget(preview, 2 * (i / 2) + 1, 1, (i % 2 == 0 ? Qt::AlignLeft : Qt::AlignRight));
        previews.insert(i + 1, preview);
    }
    contentLayout->setRowStretch(4, 1);
    contentLayout->addWidget(tagsButton, 5, 1);
    contentLayout->setRowMinimumHeight(6, 3);
    auto* counts = new QHBoxLayout();
    counts->setContentsMargins(0, 0, 0, 0);
    counts->addWidget(spareCountLabel);
    counts->addWidget(countLabel);
    counts->addStretch(1);
    contentLayout->addLayout(counts, 7, 1, Qt::AlignLeft);
    contentLayout->setRowMinimumHeight(8, 10);

    // Kept out of the layout, so that a single large cover can lie over the area of the four
    // previews. It is hidden until there is a single cover or the default picture to show.
    coverLabel = new QLabel(content);
    coverLabel->setObjectName(QStringLiteral("coverLabel"));
    coverLabel->setFixedSize(175, 175);
    coverLabel->move(5, 25);
    coverLabel->raise();
    coverLabel->hide();

    connect(newAlbumPicture, &Clickable_QLabel::clicked, this,
            &PageCollectionsIndex_RowItem::slot_this_clicked);
    connect(content, &Clickable_QLabel::clicked, this, &PageCollectionsIndex_RowItem::slot_this_clicked);
    connect(deleteButton, &My_button::clicked, this,
            &PageCollectionsIndex_RowItem::slot_btn_album_delete_clicked);
    connect(tagsButton, &C_TextButton::clicked, this, &PageCollectionsIndex_RowItem::slot_ql_tags_clicked);
    spareCountLabel->hide();
}

void PageCollectionsIndex_RowItem::SetItemData(int, JsonItemRecord album) {
    albumId = album.GetId();
    titleLabel->setText(ElideToWidth(album.GetName(), 11));
    // Id 0 is the create tile: it has no JSON to read, so albumJson is left alone and only the
    // picture face is shown.
    if (albumId == 0) {
        SetLabelPicture(newAlbumPicture, 186, 246, QStringLiteral(":images/kiv/collections/bg_add_new.png"),
                        false);
        newAlbumPicture->show();
        content->hide();
        return;
    }
    albumJson = QString::fromStdString(album.GetJson());
    Json::Value root;
    if (!ParseJsonText(albumJson, root) || !root.isObject())
        return;
    const QString mediaUrl = ReplyText::TextOf(root, "media_url");
    const QString covers = ReplyText::TextOf(root, "cover");
    SetModelCount(ReplyText::IntOf(root, "model_num"), ReplyText::IntOf(root, "pic_num"));
    tagsText = ReplyText::TextOf(root, "tags_name");
    tagsButton->SetPlainText(QStringLiteral("标签：%1").arg(tagsText));
    // If "creator" is missing, operator[] adds it as null to this local root only; albumJson was
    // stored earlier and keeps the original text.
    creatorId = ReplyText::IntOf(root["creator"], "id");
    // On the user's own album the tags line needs both calls: while it is transparent for the
    // mouse, a press goes to content and opens the album instead of the tags form.
    if (creatorId == Login2_DataDriver::Instance()->GetUserId()) {
        tagsButton->SetClickable(true);
        tagsButton->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    } else {
        tagsButton->hide();
    }
    if (covers.isEmpty()) {
        SetLabelPicture(coverLabel, 175, 175, QStringLiteral(":images/kiv/collections/bg_default_album.png"),
                        false);
        coverLabel->show();
    } else {
        LoadCover(covers, mediaUrl);
    }
    newAlbumPicture->hide();
    content->show();
}

void PageCollectionsIndex_RowItem::LoadCover(QString covers, QString mediaUrl) {
    const int id = albumId;
    // The key joins album and place: album 12, place 3 gives 1203, so keys of different albums
    // stay apart while places are below 100. The id is copied, so the key does not depend on a
    // later change of albumId.
    coverPictures.Load(
        covers, mediaUrl, [id](int place) { return id * 100 + place; },
        [this](int place, const QString& path) { ShowCoverFile(place, path); });
}

void PageCollectionsIndex_RowItem::ShowCoverFile(int index, const QString& path) {
    // A single cover fills the large label whatever its place. With three covers, places 1 to 3 go
    // to the small previews and the fourth stays blank; a place above 4 finds no label and is
    // skipped.
    if (coverPictures.Count() < 2) {
        ShowScaled(coverLabel, path, 175, 175);
        coverLabel->show();
    } else if (QLabel* preview = previews.value(index)) {
        ShowScaled(preview, path, 80, 80);
    }
}

void PageCollectionsIndex_RowItem::SetModelCount(int models, int) {
    countLabel->setText(QStringLiteral("%1 个模型").arg(models));
}

void PageCollectionsIndex_RowItem::slot_this_clicked() {
    emit signal_this_clicked(albumId, albumJson);
}

void PageCollectionsIndex_RowItem::slot_btn_album_delete_clicked() {
    emit signal_album_delete(albumId);
}

void PageCollectionsIndex_RowItem::Slot_head_pic_loaded(QString path) {
    // Places start at 1, so a result of 0 stands for no place and nothing is drawn.
    if (const int index = coverPictures.Arrived(path))
        ShowCoverFile(index, path);
}

void PageCollectionsIndex_RowItem::slot_ql_tags_clicked() {
    // The target is set before the form is asked for, so album id, current tags and this tile are
    // in place when it opens.
    Cache_DataDriver::Instance()->SetTagsTarget(albumId, tagsText, this);
    UiDriverManager::Instance()->Slot_ShowTagsForm(2);
}

void PageCollectionsIndex_RowItem::slot_ql_tags_reset(QString tags) {
    tagsText = tags;
    tagsButton->SetPlainText(QStringLiteral("标签：%1").arg(tagsText));
    // The album's JSON travels with the next click to the content page, which shows its tags from it.
    Json::Value root;
    // The label already shows the new tags at this point; if the kept text is no JSON object, it
    // is left as it was. Otherwise only tags_name is replaced and the other members are written
    // back with it.
    if (!ParseJsonText(albumJson, root) || !root.isObject())
        return;
    root["tags_name"] = tags.toStdString();
    albumJson = QString::fromStdString(Json::StyledWriter().write(root));
}

void PageCollectionsIndex_RowItem::MouseInLook() {
    Father_Table_Flow_FastReload_Row::MouseInLook();
    // The create tile has no album behind it, so it never offers deletion.
    if (!selected && albumId != 0)
        deleteButton->show();
}

void PageCollectionsIndex_RowItem::MouseOutLook() {
    Father_Table_Flow_FastReload_Row::MouseOutLook();
    // A selected tile keeps the button as it is when the mouse leaves.
    if (!selected)
        deleteButton->hide();
}
