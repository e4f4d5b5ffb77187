/*
 * Shows one album: a head filled from the album's JSON, over a paged table of its models. The two
 * inputs are separate: SetAlbumData fills the head and remembers the creator, while Reload makes
 * the table fetch page 1 of the cache's current album, so a caller needs both. The table's signals
 * choose between models, empty picture and failure notice, and set the page bar. Links go out as
 * signal_LoadIndexPage, and downloads carry downloadPageId so that their end can be reported back
 * here.
 */
#include "MainPageIndexCollectionsObjects.h"
#include "AlbumEdits.h"
#include "AlbumHeadParts.h"
#include "AlbumJson.h"
#include "Cache_DataDriver.h"
#include "LoadFailedNotice.h"
#include "MyButtonAlphaBack.h"
#include "MyQLineEdit_Switchable.h"
#include "PageIndexCollectionsObjects_ViewTable.h"
#include "SelectPagesBar.h"
#include "UI_Qrcode_Avatar.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"
#include "Ui_LongTxtEditer.h"

#include <QGridLayout>
#include <QLabel>
#include <QMetaObject>

MainPageIndexCollectionsObjects::MainPageIndexCollectionsObjects(QWidget* parent, int pageIdForDownloads)
    : QWidget(parent), parentPage(parent), downloadPageId(pageIdForDownloads) {
    InitThisUI();
}

// Builds the head parts and the table first, then the layouts, then the connections. The page bar
// is made for the table, so the table has to come before it.
void MainPageIndexCollectionsObjects::InitThisUI() {
    SetBackgroundColor(this, 255, 255, 255, 0);
    titleEdit = AlbumHeadParts::MakeTitle(this, &titleHost, true);
    slashLabel = AlbumHeadParts::MakeSlash(this);
    returnButton = AlbumHeadParts::MakeLink(this, 3, QStringLiteral("返回相册列表"), 130,
                                            QStringLiteral("全部相册列表 /"));
    returnButton->setObjectName(QStringLiteral("returnButton"));
    creatorButton =
        AlbumHeadParts::MakeLink(this, 1, QStringLiteral("他的相册列表"), 100, QStringLiteral("某人的名字"));
    creatorButton->setObjectName(QStringLiteral("creatorButton"));
    // Made without a parent; adding it to the layout below makes this view its parent and owner.
    separator = new QWidget;
    separator->setObjectName(QStringLiteral("separator"));
    separator->setFixedHeight(1);
    SetBackgroundColor(separator, 229, 229, 229, 0);
    briefEdit = AlbumHeadParts::MakeBrief(this, QStringLiteral("相册简介-详情"), 800);
    briefEdit->SetEditMode(true);
    qrAvatar = AlbumHeadParts::MakeQrCode(this, &qrLabel);

    table = new PageIndexCollectionsObjects_ViewTable(this);
    table->setObjectName(QStringLiteral("albumModels"));
    noResultLabel = AlbumHeadParts::MakeNoResultPicture(this);
    loadFailedNotice = new LoadFailedNotice(this);
    pageBar = AlbumHeadParts::MakePageBar(this, table);

    layout = new QGridLayout(this);
    ZeroGridLayoutSpacing(layout);
    for (int row = 0; row <= 5; ++row)
        layout->setRowStretch(row, 0);
    // Only row 6, the table's, stretches, so extra height goes to the models and not to the head.
    layout->setRowStretch(6, 1);
    layout->setRowMinimumHeight(0, 48);
    layout->setRowMinimumHeight(1, 13);
    layout->setRowMinimumHeight(3, 8);
    layout->setColumnMinimumWidth(0, 10);
    layout->setColumnStretch(1, 1);
    layout->setColumnStretch(2, 0);

    // Made without a parent, because addLayout below hands it to the outer layout. Its empty
    // column 4 takes the spare width and keeps the links packed to the left.
    headLayout = new QGridLayout;
    ZeroGridLayoutSpacing(headLayout);
    for (int column = 0; column <= 3; ++column)
        headLayout->setColumnStretch(column, 0);
    headLayout->setColumnStretch(4, 1);
    headLayout->addWidget(returnButton, 0, 0, Qt::AlignCenter);
    headLayout->addWidget(creatorButton, 0, 1, Qt::AlignCenter);
    headLayout->addWidget(slashLabel, 0, 2, Qt::AlignCenter);
    headLayout->addWidget(titleHost, 0, 3, Qt::AlignCenter);

    layout->addLayout(headLayout, 0, 1, Qt::AlignLeft);
    layout->addWidget(separator, 1, 1, Qt::AlignTop);
    // The line is hidden, but the minimum height of its row still leaves a gap of 13 pixels
    // between head and brief.
    separator->hide();
    layout->addWidget(briefEdit, 2, 1);
    layout->addWidget(table, 6, 1);
    layout->addWidget(noResultLabel, 6, 1, Qt::AlignCenter);
    layout->addWidget(loadFailedNotice, 6, 1, Qt::AlignCenter);
    // The QR code, its caption and the page bar are in no layout; resizeEvent places them, and
    // raising them keeps the table from covering them.
    qrAvatar->raise();
    qrLabel->raise();
    pageBar->raise();

    connect(returnButton, &MyButtonAlphaBack::clicked, this,
            &MainPageIndexCollectionsObjects::Slot_mbtn_return_back_clicked);
    connect(creatorButton, &MyButtonAlphaBack::clicked, this,
            &MainPageIndexCollectionsObjects::Slot_mbtn_other_album_clicked);
    // The holding page's slot is found by name: the public index and the top page both have it.
    connect(this, &MainPageIndexCollectionsObjects::signal_LoadIndexPage, this, [this](int id) {
        if (parentPage)
            QMetaObject::invokeMethod(parentPage, "Slot_LoadIndexPage", Q_ARG(int, id));
    });
    connect(table, &PageIndexCollectionsObjects_ViewTable::signals_no_result, this,
            &MainPageIndexCollectionsObjects::slot_no_result);
    connect(table, &PageIndexCollectionsObjects_ViewTable::signals_load_failed, this,
            &MainPageIndexCollectionsObjects::slot_load_failed);
    // The same page of the album again.
    connect(loadFailedNotice, &LoadFailedNotice::retryClicked, table, [this] { table->ReloadAsync(0); });
    connect(pageBar, &SelectPagesBar::currentPageChanged, table,
            &PageIndexCollectionsObjects_ViewTable::Slot_SelectPageChanged);
    connect(table, &PageIndexCollectionsObjects_ViewTable::signals_SelectBarNeedChanged, this,
            &MainPageIndexCollectionsObjects::Slot_SelectBarNeedChange);
}

void MainPageIndexCollectionsObjects::Reload() {
    table->Reload();
}

// creatorId is kept for the creator link and changes only together with the head, so the link
// leads to the albums of the person whose name is shown.
void MainPageIndexCollectionsObjects::SetAlbumData(QString albumJson) {
    AlbumJson album;
    if (!album.Parse(albumJson))
        return;
    creatorId = album.creatorId;
    titleEdit->SetText(album.title);
    briefEdit->SetText(album.brief);
    AlbumHeadParts::ShowCreator(creatorButton, album.creatorName, 20);
    qrAvatar->SetHeadPic(album.qrCodeUrl);
    // "相册二维码" under an empty square reads as a picture that failed: without a QR code, neither shows.
    qrAvatar->setVisible(!album.qrCodeUrl.isEmpty());
    qrLabel->setVisible(!album.qrCodeUrl.isEmpty());
}

// The page id goes along with the request, so the end of the download can be led back to the page
// that started it and from there to slot_item_Finishedloading.
void MainPageIndexCollectionsObjects::slot_item_clicked(int modelId, QString fileUrl) {
    UiDriverManager::Instance()->Slot_DownloadSkpFile(downloadPageId, modelId, fileUrl, 1);
}

void MainPageIndexCollectionsObjects::slot_item_Finishedloading(int modelId, bool ok) {
    table->DispatchRowFinishedloading(modelId, ok);
}

// The picture and the table share a cell, so exactly one of them is made visible; a later result
// of false brings the table back.
void MainPageIndexCollectionsObjects::slot_no_result(bool none) {
    noResultLabel->setVisible(none);
    table->setVisible(!none);
}

// A failure overrides whatever slot_no_result chose and leaves only the notice. A call with false
// just hides the notice: the table returns only through slot_no_result(false).
void MainPageIndexCollectionsObjects::slot_load_failed(bool failed) {
    loadFailedNotice->setVisible(failed);
    if (failed) {
        noResultLabel->hide();
        table->hide();
    }
}

// Id 0 asks the holding page for its general list instead of one user's albums.
void MainPageIndexCollectionsObjects::Slot_mbtn_return_back_clicked() {
    emit signal_LoadIndexPage(0);
}

// In the public index, the signed-in user's own id leads from here to page 316 instead of the
// grid.
void MainPageIndexCollectionsObjects::Slot_mbtn_other_album_clicked() {
    emit signal_LoadIndexPage(creatorId);
}

// albumEntryId names the model's place in the album and modelId the model itself; without an entry
// there is nothing to remove. The callback ignores its result, so the current page is reloaded
// whether or not the removal worked.
void MainPageIndexCollectionsObjects::slot_remove_collection(int albumEntryId, int modelId) {
    if (albumEntryId == 0)
        return;
    AlbumEdits::RemoveModel(this, albumEntryId, modelId, [this](bool) { table->ReloadAsync(0); });
}

// The map holds just the changed field, so a new title does not send the brief along, nor a new
// brief the title.
void MainPageIndexCollectionsObjects::slot_ql_project_name_changed(QString text) {
    ModifyAlbum({{QStringLiteral("title"), text}});
}

void MainPageIndexCollectionsObjects::slot_ql_project_introduce_changed(QString text) {
    ModifyAlbum({{QStringLiteral("brief"), text}});
}

void MainPageIndexCollectionsObjects::Slot_SelectBarNeedChange(int page, int pages) {
    pageBar->SetPageCount(pages);
    pageBar->SetCurrentPage(page, false);
}

void MainPageIndexCollectionsObjects::ModifyAlbum(QMap<QString, QString> fields) {
    // Worked out before the call and captured by value, because fields is a local of this method
    // that the callback does not keep.
    const bool titled = fields.contains(QStringLiteral("title"));
    // The album to change is the cache's current one, not one stored in this view, so the cache
    // must still name the album on show. On failure the head keeps its texts; on success both are
    // set from the album handed to the callback.
    AlbumEdits::Modify(this, Cache_DataDriver::Instance()->GetCurrentAlbumId(), fields,
                       [this, titled](bool ok, const AlbumJson& album) {
                           if (ok)
                               SetTitleBrief(album);
                           // The mini column's list asks for the titles once the service has the new one.
                           if (titled)
                               UiDriverManager::Instance()->Slot_refresh_my_task_list_on_mini_main();
                       });
}

void MainPageIndexCollectionsObjects::SetTitleBrief(const AlbumJson& album) {
    titleEdit->SetText(album.title);
    briefEdit->SetText(album.brief);
}

// The freely placed parts must be set again at each new size, since no layout moves them.
void MainPageIndexCollectionsObjects::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    AlbumHeadParts::Place(this, qrAvatar, qrLabel, pageBar);
}
