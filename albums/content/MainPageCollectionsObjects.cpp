/*
 * Shows one album and sends the user's edits of it to the service. SetAlbumData() fills the head
 * and keeps the album's id and tags, which later edits and the tags form use; Reload() then loads
 * the tiles. The list reports back by signals: no result, failed load, and page number and count
 * for the bar. Edits of title and brief both go through ModifyAlbum(), whose answer is written
 * back into the editors.
 */
#include "MainPageCollectionsObjects.h"
#include "AlbumEdits.h"
#include "AlbumHeadParts.h"
#include "AlbumJson.h"
#include "Cache_DataDriver.h"
#include "LoadFailedNotice.h"
#include "LoadingWaits.h"
#include "MyButtonAlphaBack.h"
#include "MyQLineEdit_Switchable.h"
#include "PageCollectionsObjects_ViewTable.h"
#include "SelectPagesBar.h"
#include "UI_Qrcode_Avatar.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"
#include "Ui_LongTxtEditer.h"
#include "tags/Tags_Show_List.h"

#include <QGridLayout>
#include <QLabel>
#include <QMetaObject>

namespace {
// The album pages' row kind and download page.
constexpr int kPageId = 316;
} // namespace

// The host serves both as Qt parent and as target of the way back. All widgets are made before the
// constructor returns, so the slots use them without null checks.
MainPageCollectionsObjects::MainPageCollectionsObjects(QWidget* hostPage)
    : IF_MainPageCollectionsObjects(hostPage), host(hostPage) {
    InitThisUI();
}

void MainPageCollectionsObjects::InitThisUI() {
    SetBackgroundColor(this, 255, 255, 255, 0);
    titleEditor = AlbumHeadParts::MakeTitle(this, &titleHolder, false);
    separatorLabel = AlbumHeadParts::MakeSlash(this);
    backButton = AlbumHeadParts::MakeLink(this, 1, QStringLiteral("返回相册列表"), 100,
                                          QStringLiteral("某个相册的人名"));
    backButton->setObjectName(QStringLiteral("backButton"));
    // The way back to the index stays free while this album waits (an upload's check).
    LoadingWaits::MarkLeave(backButton);
    line = new QWidget(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFixedHeight(1);
    SetBackgroundColor(line, 229, 229, 229, 0);
    line->hide();
    briefEditor = AlbumHeadParts::MakeBrief(this, QStringLiteral("相册简介-编辑"), 720);
    qrCode = AlbumHeadParts::MakeQrCode(this, &qrCaption);
    // Made before the page bar, since MakePageBar() sets the free space at the bottom of this
    // list.
    list = new PageCollectionsObjects_ViewTable(this);
    list->setObjectName(QStringLiteral("albumTiles"));
    noResultPicture = AlbumHeadParts::MakeNoResultPicture(this);
    loadFailedNotice = new LoadFailedNotice(this);
    pageBar = AlbumHeadParts::MakePageBar(this, list);
    tagsStrip = new Tags_Show_List(this);
    tagsStrip->setObjectName(QStringLiteral("tagsStrip"));
    tagsStrip->setFixedHeight(25);

    // Row 0 holds the head, 1 the line, 2 the brief, 4 the tags and 6 the list; rows 3 and 5 are
    // gaps of 8 and 5 pixels. Only row 6 stretches, so extra height goes to the tiles.
    mainLayout = new QGridLayout(this);
    ZeroGridLayoutSpacing(mainLayout);
    mainLayout->setColumnMinimumWidth(0, 10);
    mainLayout->setColumnStretch(1, 1);
    mainLayout->setColumnStretch(2, 0);
    mainLayout->setRowMinimumHeight(0, 48);
    mainLayout->setRowMinimumHeight(1, 13);
    mainLayout->setRowMinimumHeight(3, 8);
    mainLayout->setRowMinimumHeight(4, 25);
    mainLayout->setRowMinimumHeight(5, 5);
    mainLayout->setRowStretch(6, 1);

    headLayout = new QGridLayout;
    ZeroGridLayoutSpacing(headLayout);
    headLayout->addWidget(backButton, 0, 0, Qt::AlignCenter);
    headLayout->addWidget(separatorLabel, 0, 1, Qt::AlignCenter);
    headLayout->addWidget(titleHolder, 0, 2, Qt::AlignCenter);
    headLayout->setColumnStretch(3, 1);
    mainLayout->addLayout(headLayout, 0, 1, Qt::AlignLeft);
    mainLayout->addWidget(line, 1, 1);
    mainLayout->addWidget(briefEditor, 2, 1);
    mainLayout->addWidget(tagsStrip, 4, 1);
    mainLayout->addWidget(list, 6, 1);
    // The picture and the notice share the list's cell; slot_no_result() and slot_load_failed()
    // decide which of them is seen.
    mainLayout->addWidget(noResultPicture, 6, 1, Qt::AlignCenter);
    mainLayout->addWidget(loadFailedNotice, 6, 1, Qt::AlignCenter);
    // These three are in no layout and lie over the grid. Widgets made after them, such as the
    // tags strip, would otherwise cover them. The caption follows the code because it overlaps its
    // lower edge.
    qrCode->raise();
    qrCaption->raise();
    pageBar->raise();

    // The host's way back is found by name: the my-albums page lives beside this class, not under it.
    connect(backButton, &MyButtonAlphaBack::clicked, this, [this] {
        // On a host without this slot invokeMethod() only returns false, and the click does
        // nothing.
        if (host)
            QMetaObject::invokeMethod(host, "Slot_LoadIndexPage");
    });
    connect(list, &PageCollectionsObjects_ViewTable::signals_no_result, this,
            &MainPageCollectionsObjects::slot_no_result);
    connect(list, &PageCollectionsObjects_ViewTable::signals_load_failed, this,
            &MainPageCollectionsObjects::slot_load_failed);
    // The page the user was on, again.
    connect(loadFailedNotice, &LoadFailedNotice::retryClicked, list, [this] { list->ReloadAsync(0); });
    connect(titleEditor, &MyQLineEdit_Switchable::signal_this_txt_changed, this,
            &MainPageCollectionsObjects::slot_ql_project_name_changed);
    connect(briefEditor, &Ui_LongTxtEditer::signal_this_txt_changed, this,
            &MainPageCollectionsObjects::slot_ql_project_introduce_changed);
    connect(pageBar, &SelectPagesBar::currentPageChanged, list,
            &PageCollectionsObjects_ViewTable::Slot_SelectPageChanged);
    connect(list, &PageCollectionsObjects_ViewTable::signals_SelectBarNeedChanged, this,
            &MainPageCollectionsObjects::Slot_SelectBarNeedChange);
    connect(tagsStrip, &Tags_Show_List::signal_change_tag, this,
            &MainPageCollectionsObjects::slot_ql_tags_clicked);
}

// Text that does not parse leaves the former album in place, head and id alike. The list is not
// told to load here; that takes a call of Reload().
void MainPageCollectionsObjects::SetAlbumData(QString albumJson) {
    AlbumJson album;
    if (!album.Parse(albumJson))
        return;
    titleEditor->SetText(album.title);
    briefEditor->SetText(album.brief);
    // The limit is in columns, of which a Chinese character takes two: 24 stands for 12 of them.
    AlbumHeadParts::ShowCreator(backButton, album.creatorName, 24);
    qrCode->SetHeadPic(album.qrCodeUrl);
    // "相册二维码" under an empty square reads as a picture that failed: without a QR code, neither shows.
    qrCode->setVisible(!album.qrCodeUrl.isEmpty());
    qrCaption->setVisible(!album.qrCodeUrl.isEmpty());
    albumId = album.id;
    // The same widgets show album after album: a wait asked here is this album's.
    LoadingWaits::SetSubPageShows(this, albumId);
    // Kept as the raw text because the tags form is given it when the strip is clicked.
    tagsText = album.tagsName;
    tagsStrip->SetTags(tagsText);
}

void MainPageCollectionsObjects::Reload() {
    list->ReloadFromFirstPage();
}

void MainPageCollectionsObjects::ModifyAlbum(QMap<QString, QString> fields) {
    // Noted now, because fields is gone by the time the answer arrives.
    const bool titled = fields.contains(QStringLiteral("title"));
    AlbumEdits::Modify(this, albumId, fields, [this, titled](bool ok, const AlbumJson& album) {
        if (ok) {
            titleEditor->SetText(album.title);
            briefEditor->SetText(album.brief);
        }
        // The mini column's list asks for the titles once the service has the new one.
        if (titled)
            UiDriverManager::Instance()->Slot_refresh_my_task_list_on_mini_main();
    });
}

void MainPageCollectionsObjects::slot_item_clicked(int modelId, QString fileUrl) {
    UiDriverManager::Instance()->Slot_DownloadSkpFile(kPageId, modelId, fileUrl, 1);
}

void MainPageCollectionsObjects::slot_item_Finishedloading(int modelId, bool ok) {
    list->DispatchRowFinishedloading(modelId, ok);
}

// The only place that shows the list again, after an empty result as well as after a failed load.
void MainPageCollectionsObjects::slot_no_result(bool none) {
    noResultPicture->setVisible(none);
    list->setVisible(!none);
}

void MainPageCollectionsObjects::slot_load_failed(bool failed) {
    loadFailedNotice->setVisible(failed);
    // With failed false only the notice goes away; what takes its place is left to
    // slot_no_result().
    if (failed) {
        noResultPicture->hide();
        list->hide();
    }
}

void MainPageCollectionsObjects::slot_remove_collection(int albumEntryId, int modelId) {
    if (albumEntryId == 0)
        return;
    // Loads again whatever the outcome, so the tiles follow what the service holds. As with the
    // retry, 0 stands for the page the user is on.
    AlbumEdits::RemoveModel(this, albumEntryId, modelId, [this](bool) { list->ReloadAsync(0); });
}

void MainPageCollectionsObjects::slot_ql_project_name_changed(QString text) {
    ModifyAlbum({{QStringLiteral("title"), text}});
}

// Sends no title, so the mini column's list is not asked again.
void MainPageCollectionsObjects::slot_ql_project_introduce_changed(QString text) {
    ModifyAlbum({{QStringLiteral("brief"), text}});
}

void MainPageCollectionsObjects::Slot_SelectBarNeedChange(int page, int pages) {
    // An album without pages still gives the bar one page. The count is set before the current
    // page, so that page is chosen within the new range.
    pageBar->SetPageCount(qMax(1, pages));
    pageBar->SetCurrentPage(page, false);
}

void MainPageCollectionsObjects::slot_ql_tags_clicked() {
    // Set before the form is shown, so that the album's id, its tags and this page are in the
    // cache by the time it opens.
    Cache_DataDriver::Instance()->SetTagsTarget(albumId, tagsText, this);
    UiDriverManager::Instance()->Slot_ShowTagsForm(2);
}

// Changes only the text kept and shown here; nothing is sent to the service.
void MainPageCollectionsObjects::slot_ql_tags_reset(QString tags) {
    tagsText = tags;
    tagsStrip->SetTags(tagsText);
}

void MainPageCollectionsObjects::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // No layout moves these three, so each resize has to place them anew from the page's size.
    AlbumHeadParts::Place(this, qrCode, qrCaption, pageBar);
}
