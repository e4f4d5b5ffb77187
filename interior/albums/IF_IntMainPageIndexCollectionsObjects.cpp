/*
 * Shows one album at a time: a head with title, creator, date, tags and introduction above a paged
 * grid of its models. InitThisUI builds and wires the widgets once; SetAlbumHead, SetCollected and
 * SetEditable then load an album into them, and Reload starts the grid at its first page. Removal,
 * upload and text changes run through IntAlbumPageSupport::RunCall, whose first lambda calls the
 * driver and whose second takes the answer. Collect, upload and text changes use the album id in
 * Cache_DataDriver, the tags form the one from the head, so both must name the same album.
 */
#include "IF_IntMainPageIndexCollectionsObjects.h"
#include "AlbumHeadParts.h"
#include "Cache_DataDriver.h"
#include "Clickable_QLabel.h"
#include "FileUtility.h"
#include "IntAlbumPageSupport.h"
#include "IntPageIndexCollectionsObjects_ViewTable.h"
#include "IntSelectPagesBar.h"
#include "InteriorResources.h"
#include "JsonParse.h"
#include "Kiv_UserCollections_DataDriver.h"
#include "LoadingWaits.h"
#include "LogWriter.h"
#include "MyHttpPicQlabel.h"
#include "MyQLineEdit_Switchable.h"
#include "ReplyBounds.h"
#include "ReplyText.h"
#include "TextHelpers.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"
#include "Ui_LongTxtEditer.h"
#include "tags/IntTags_Show_List.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPair>
#include <QResizeEvent>

#include <json/value.h>

namespace {

constexpr int kDownloadPageId = 300;
const QString kGreyText = QStringLiteral("color: rgb(178,178,178); font:12px;");

// The size is fixed, so a caller whose text grows later has to set a new width itself, as
// SetCollected does.
Clickable_QLabel* TextButton(QWidget* parent, const char* name, int width, int height, const QString& text,
                             const QString& style) {
    auto* button = new Clickable_QLabel(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFixedSize(width, height);
    button->setAlignment(Qt::AlignCenter);
    button->setText(text);
    button->setStyleSheet(style);
    return button;
}

// Plain text keeps a creator's name that contains markup from being rendered as rich text.
QLabel* GreyLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFixedHeight(18);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(kGreyText);
    label->setText(text);
    return label;
}

} // namespace

// The host is kept apart from Qt's own parent, which changes when the page is put into another
// container. No widgets exist yet after this constructor.
IF_IntMainPageIndexCollectionsObjects::IF_IntMainPageIndexCollectionsObjects(QWidget* parent)
    : QWidget(parent), parentWidget(parent) {
    InitInteriorImages();
}

// Must run before the other methods, which use the widgets without null checks. It cannot run in
// this class's constructor, because CreateViewTable is virtual and the call would not reach a
// derived page's override.
void IF_IntMainPageIndexCollectionsObjects::InitThisUI() {
    SetBackgroundImage(this, QStringLiteral(":images/kiv_interior/main/bg_main_middle_back.png"), 0, false);

    titleEditor = new MyQLineEdit_Switchable(QStringLiteral(":images/kiv/tasks/"), 2, this);
    titleEditor->setObjectName(QStringLiteral("titleEditor"));
    titleEditor->SetSizes(200, 28, 40, 10);
    titleEditor->SetWrap(false);
    titleEditor->SetStyles(
        QStringLiteral("background:transparent;border:1px solid rgb(64,145,208);color:rgb(51,51,51);font:bold 12px;"),
        QStringLiteral("background:transparent;border:0px;color:rgb(251,251,251);font:15px;"));
    // Together with the introduction's mode, the hidden upload button and the tag caption below,
    // this is the state SetEditable(false) gives: the page starts as somebody else's album.
    titleEditor->SetEditing(false);
    titleEditor->SetReadOnlyHint(true);

    // The leading dot in these style sheets matches Clickable_QLabel itself but not its
    // subclasses, so a button of a derived class would lose its look.
    featuredButton = TextButton(this, "featuredButton", 62, 28, QStringLiteral("精选集"),
                                QStringLiteral(".Clickable_QLabel{background:rgb(36,50,63);border:1px solid "
                                               "rgb(36,50,63);border-radius:5px;color: rgb(178,178,178); font:12px;}"));
    featuredButton->setToolTip(QStringLiteral("返回精选集"));
    creatorName = GreyLabel(this, "creatorName", QString());
    creatorAvatar = new MyHttpPicQlabel(this);
    creatorAvatar->setObjectName(QStringLiteral("creatorAvatar"));
    creatorAvatar->setFixedSize(26, 26);
    creatorAvatar->setStyleSheet(QStringLiteral("border:1px solid transparent;border-radius:12px;"));
    creatorAvatar->SetDefaultPicture(QStringLiteral(":images/kiv_interior/main/tmp/ic_human_avatar.png"));
    SetLabelPictureCropped(creatorAvatar, 26, 26, QStringLiteral(":images/kiv_interior/main/tmp/ic_human_avatar.png"),
                           false);
    clockIcon = new QWidget(this);
    clockIcon->setObjectName(QStringLiteral("clockIcon"));
    SetBackgroundImage(clockIcon, QStringLiteral(":images/kiv_interior/main/tmp/ic_clock.png"), 0, true);
    dateLabel = GreyLabel(this, "dateLabel", QStringLiteral("---"));
    collectButton = TextButton(this, "collectButton", 63, 33, QStringLiteral("收藏"),
                               QStringLiteral(".Clickable_QLabel{background:rgb(225,123,38);border:1px solid "
                                              "rgb(225,123,38);border-radius:5px;color: rgb(253,253,253); font:bold "
                                              "12px;}"));
    collectButton->setToolTip(QStringLiteral("收藏"));
    backButton = TextButton(this, "backButton", 63, 33, QStringLiteral("返回"),
                            QStringLiteral(".Clickable_QLabel{background:rgb(121,135,144);border:1px solid "
                                           "rgb(121,135,144);border-radius:5px;color: rgb(223,223,223); font:bold "
                                           "12px;}"));
    backButton->setToolTip(QStringLiteral("返回"));
    // Both ways back stay free while this album waits (an upload's check).
    LoadingWaits::MarkLeave(backButton);
    LoadingWaits::MarkLeave(featuredButton);
    uploadButton = TextButton(this, "uploadButton", 110, 34, QStringLiteral("上传模型"),
                              QStringLiteral(".Clickable_QLabel{background:rgb(225,123,37);border:rgb(225,123,37) "
                                             "solid 1px;border-radius:3px;color:rgb(253,253,253);font:bold 12px;}"));
    uploadButton->hide();
    introEditor = new Ui_LongTxtEditer(this, QStringLiteral("相册简介-详情"), 760, 40, 103);
    introEditor->setObjectName(QStringLiteral("introEditor"));
    introEditor->SetButtonTexts(QStringLiteral("相册简介-编辑"), QStringLiteral("相册简介-详情"));
    introEditor->SetTextStyleSheet(QStringLiteral("color:rgb(178,178,178);font:12px;"));
    introEditor->SetEditMode(true);
    viewTable = CreateViewTable();
    viewTable->setObjectName(QStringLiteral("modelGrid"));
    noResultPicture = AlbumHeadParts::MakeNoResultPicture(this);
    pager = new IntSelectPagesBar(300, 3, this);
    pager->setObjectName(QStringLiteral("pager"));
    pager->setGeometry(1, 740, 765, 38);
    tagsList = new IntTags_Show_List(this);
    tagsList->setObjectName(QStringLiteral("tagsList"));
    tagsList->setFixedHeight(25);
    tagsList->SetTagCaptionClickable(false);

    headRow = new QHBoxLayout;
    ZeroLayoutSpacing(headRow);
    headRow->addWidget(featuredButton, 0, Qt::AlignVCenter);
    headRow->addWidget(titleEditor, 0, Qt::AlignVCenter);
    headRow->addStretch(1);
    // Upload and collect share one grid cell, as SetEditable shows just one of them; the buttons
    // to the right then keep their order either way.
    auto* actionCell = new QGridLayout;
    ZeroGridLayoutSpacing(actionCell);
    actionCell->addWidget(uploadButton, 0, 0, Qt::AlignCenter);
    actionCell->addWidget(collectButton, 0, 0, Qt::AlignCenter);
    headRow->addLayout(actionCell);
    headRow->addSpacing(10);
    headRow->addWidget(backButton, 0, Qt::AlignVCenter);
    headRow->addSpacing(22);

    creatorRow = new QHBoxLayout;
    ZeroLayoutSpacing(creatorRow);
    creatorRow->addWidget(creatorAvatar, 0, Qt::AlignVCenter);
    creatorRow->addSpacing(6);
    creatorRow->addWidget(creatorName, 0, Qt::AlignVCenter);
    creatorRow->addSpacing(20);
    creatorRow->addWidget(clockIcon, 0, Qt::AlignVCenter);
    creatorRow->addSpacing(10);
    creatorRow->addWidget(dateLabel, 0, Qt::AlignVCenter);
    creatorRow->addSpacing(10);
    creatorRow->addWidget(tagsList, 1, Qt::AlignVCenter);

    introRow = new QHBoxLayout;
    ZeroLayoutSpacing(introRow);
    introRow->addWidget(introEditor, 0, Qt::AlignLeft | Qt::AlignVCenter);
    introRow->addStretch(1);

    // Passing this installs the grid as the page's layout. The three rows were made without a
    // parent and get their owner when they are added here.
    mainGrid = new QGridLayout(this);
    ZeroGridLayoutSpacing(mainGrid);
    mainGrid->setColumnMinimumWidth(0, 10);
    mainGrid->setColumnStretch(1, 1);
    mainGrid->setRowMinimumHeight(0, 50);
    mainGrid->setRowMinimumHeight(1, 32);
    mainGrid->setRowMinimumHeight(2, 40);
    mainGrid->setRowStretch(3, 1);
    // Keeps room for the pager, which is in no layout and is placed by resizeEvent.
    mainGrid->setRowMinimumHeight(4, 33);
    mainGrid->addLayout(headRow, 0, 1);
    mainGrid->addLayout(creatorRow, 1, 1);
    mainGrid->addLayout(introRow, 2, 1);
    mainGrid->addWidget(viewTable, 3, 1);
    mainGrid->addWidget(noResultPicture, 3, 1, Qt::AlignCenter);
    // The pager is 38 high but its row is only sure of 33, so it can overlap the model grid and
    // has to lie above it.
    pager->raise();

    connect(featuredButton, &Clickable_QLabel::clicked, this,
            &IF_IntMainPageIndexCollectionsObjects::Slot_mbtn_return_back_clicked);
    // The host is known only as a QWidget, so signal and slot are matched by their text at run
    // time. A renamed host slot still compiles and simply stops being called.
    IntAlbumPageSupport::ConnectToHost(backButton, SIGNAL(clicked()), parentWidget,
                                       SLOT(Slot_page_objects_mbtn_return_back_clicked()));
    connect(collectButton, &Clickable_QLabel::clicked, this,
            &IF_IntMainPageIndexCollectionsObjects::Slot_mbtn_collect_clicked);
    connect(uploadButton, &Clickable_QLabel::clicked, this, &IF_IntMainPageIndexCollectionsObjects::slot_upload_skp);
    IntAlbumPageSupport::ConnectToHost(this, SIGNAL(signal_LoadIndexPage(int)), parentWidget,
                                       SLOT(Slot_LoadIndexPage(int)));
    connect(viewTable, &IF_BrowseModeSmall_ViewTable::signals_no_result, this,
            &IF_IntMainPageIndexCollectionsObjects::slot_no_result);
    connect(titleEditor, &MyQLineEdit_Switchable::signal_this_txt_changed, this,
            &IF_IntMainPageIndexCollectionsObjects::slot_ql_project_name_changed);
    connect(introEditor, &Ui_LongTxtEditer::signal_this_txt_changed, this,
            &IF_IntMainPageIndexCollectionsObjects::slot_ql_project_introduce_changed);
    // Pager and grid are wired both ways: a chosen page goes to the grid here, and the grid's page
    // and page count come back through Slot_SelectBarNeedChange.
    connect(pager, &IF_SelectPagesBar::currentPageChanged, viewTable,
            &IntPageIndexCollectionsObjects_ViewTable::Slot_SelectPageChanged);
    connect(viewTable, &IntPageIndexCollectionsObjects_ViewTable::signals_SelectBarNeedChanged, this,
            &IF_IntMainPageIndexCollectionsObjects::Slot_SelectBarNeedChange);
    connect(tagsList, &IF_Tags_Show_List::signal_change_tag, this,
            &IF_IntMainPageIndexCollectionsObjects::slot_ql_tags_clicked);
    pager->SetPageCount(1);
}

// A derived page that loads more than the models overrides this and still has to start the grid.
void IF_IntMainPageIndexCollectionsObjects::Reload() {
    viewTable->ReloadFromFirstPage();
}

// Text that is no JSON object returns before anything is touched, so the head of the album shown
// before stays whole instead of being half replaced.
void IF_IntMainPageIndexCollectionsObjects::SetAlbumHead(QString json) {
    Json::Value root;
    if (!ParseJsonText(json, root) || !root.isObject())
        return;
    // A missing creator becomes a null value, which the reads below get in place of the object.
    const Json::Value creator = root.isMember("creator") ? root["creator"] : Json::Value();
    QString avatar = ReplyText::TextOf(creator, "avatar");
    // The default picture is set again because the same label may still show the previous
    // creator's avatar.
    if (avatar.isEmpty()) {
        SetLabelPictureCropped(creatorAvatar, 26, 26,
                               QStringLiteral(":images/kiv_interior/main/tmp/ic_human_avatar.png"), false);
    } else {
        CompleteImageUrl(avatar);
        creatorAvatar->SetPictureUrl(avatar);
    }
    // Kept beside the editors as the last texts known from the service; ModifyAlbum puts them back
    // when a change fails.
    shownTitle = ReplyText::TextOf(root, "title");
    shownBrief = ReplyText::TextOf(root, "brief");
    titleEditor->SetText(shownTitle);
    introEditor->SetText(shownBrief);
    creatorId = ReplyText::IntOf(creator, "id");
    creatorName->setText(MaskMobileNumber(ElideToWidth(ReplyText::TextOf(creator, "name"), 10)));
    // Keeps what stands before the first "T", the day of a combined date and time; a text without
    // "T" stays as it is.
    dateLabel->setText(ReplyText::TextOf(root, "update_time").section(QLatin1Char('T'), 0, 0));
    albumId = ReplyText::IntOf(root, "id");
    // The same widgets show album after album: a wait asked here is this album's.
    LoadingWaits::SetSubPageShows(this, albumId);
    // The raw text is kept as well, because slot_ql_tags_clicked hands it to the tags form.
    tagsText = ReplyText::TextOf(root, "tags_name");
    tagsList->SetTags(tagsText);
}

void IF_IntMainPageIndexCollectionsObjects::SetCollected(bool on) {
    collected = on;
    const QString text = on ? QStringLiteral("取消收藏") : QStringLiteral("收藏");
    collectButton->setText(text);
    collectButton->setToolTip(text);
    // 12 for each character plus 40: "收藏" gives 64, "取消收藏" gives 88. Without this the longer text
    // would have to fit the 63 set at creation.
    collectButton->setFixedWidth(12 * int(text.size()) + 40);
}

// The flags run in opposite directions: the title's read-only hint and the introduction's
// SetEditMode are true for an album that is not the user's, whereas the upload button and the tag
// caption go with the user's own.
void IF_IntMainPageIndexCollectionsObjects::SetEditable(bool mine) {
    titleEditor->SetReadOnlyHint(!mine);
    introEditor->SetEditMode(!mine);
    uploadButton->setVisible(mine);
    collectButton->setVisible(!mine);
    tagsList->SetTagCaptionClickable(mine);
}

// Asks under page id 300 whatever page derives from this class. The outcome is handled apart, by
// slot_item_Finishedloading, which passes it on to the grid's rows.
void IF_IntMainPageIndexCollectionsObjects::slot_item_clicked(int modelId, QString fileUrl) {
    UiDriverManager::Instance()->Slot_DownloadSkpFile(kDownloadPageId, modelId, fileUrl, 1);
}

void IF_IntMainPageIndexCollectionsObjects::slot_item_Finishedloading(int modelId, bool ok) {
    viewTable->DispatchRowFinishedloading(modelId, ok);
}

// Picture and grid occupy the same layout cell, so they have to be switched together.
void IF_IntMainPageIndexCollectionsObjects::slot_no_result(bool none) {
    noResultPicture->setVisible(none);
    viewTable->setVisible(!none);
}

// Sends 0 where Slot_mbtn_other_album_clicked sends the creator's id; the host tells the two ways
// back apart by this number.
void IF_IntMainPageIndexCollectionsObjects::Slot_mbtn_return_back_clicked() {
    emit signal_LoadIndexPage(0);
}

void IF_IntMainPageIndexCollectionsObjects::Slot_mbtn_other_album_clicked() {
    emit signal_LoadIndexPage(creatorId);
}

void IF_IntMainPageIndexCollectionsObjects::Slot_mbtn_collect_clicked() {
    const int id = Cache_DataDriver::Instance()->GetCurrentAlbumId();
    LogWriter::Instance()->Write(
        QStringLiteral("IF_IntMainPageIndexCollectionsObjects::Slot_mbtn_collect_clicked()=%1").arg(id), 0);
    // Album ids start at 1 here, so anything lower means that no album is current and no request
    // goes out.
    if (id < 1)
        return;
    // The direction is fixed at the click, and the answer sets its opposite: a collected album
    // sends uncollect = true, and success calls SetCollected(false). A failure leaves button and
    // flag alone.
    const bool uncollect = collected;
    IntAlbumPageSupport::CollectAlbum(this, id, uncollect, [this, uncollect](bool ok) {
        if (ok)
            SetCollected(!uncollect);
    });
}

// Takes two ids: albumEntryId is checked, and 0 ends the call without a request or a tip; modelId
// goes to the driver unchecked.
void IF_IntMainPageIndexCollectionsObjects::slot_remove_collection(int albumEntryId, int modelId) {
    if (albumEntryId == 0)
        return;
    IntAlbumPageSupport::RunCall(
        this,
        [albumEntryId, modelId] {
            // The call has two results, carried back as a pair (removed, refused). A refusal is
            // tested first: (false, true) goes to ShowRemovalRefused, (false, false) gives the
            // failure tip and (true, false) the success tip.
            bool refused = false;
            const bool removed =
                Kiv_UserCollections_DataDriver::Instance()->ApiRemoveModelFromAlbum(albumEntryId, modelId, &refused);
            return qMakePair(removed, refused);
        },
        [this](const QPair<bool, bool>& answer) {
            if (answer.second)
                ShowRemovalRefused();
            else
                UiDriverManager::Instance()->ShowCollectionTip(answer.first ? QStringLiteral("模型收藏删除成功")
                                                                            : QStringLiteral("模型收藏删除失败"));
            // Done after failures too, so the grid shows what the album holds now rather than what
            // the click hoped for.
            viewTable->ReloadCurrentPage();
        });
}

void IF_IntMainPageIndexCollectionsObjects::ShowRemovalRefused() {
    UiDriverManager::Instance()->ShowCollectionTip(QStringLiteral("模型收藏删除失败"));
}

// Chooses files first and uploads them afterwards: an empty choice ends here, before a request is
// started. Where neither the host nor the list arguments name a kind, the driver is asked with
// kind 0.
void IF_IntMainPageIndexCollectionsObjects::slot_upload_skp() {
    LogWriter::Instance()->Write(QStringLiteral("slot_upload_skp()"), 0);
    Kiv_UserCollections_DataDriver* driver = Kiv_UserCollections_DataDriver::Instance();
    // The host's own album kind; the kind the list was last asked for only where no host set one.
    const int kind =
        uploadKind > 0 ? uploadKind : int(driver->GetMyAlbumListArgs().value(QStringLiteral("types")).toUInt());
    bool textures = false;
    const QStringList files = driver->ChooseFilesForAlbum(kind, &textures);
    if (files.isEmpty())
        return;
    // Read after the files are chosen and copied into the lambda, so the upload keeps this album
    // even if another one becomes current while it runs.
    const int albumId = Cache_DataDriver::Instance()->GetCurrentAlbumId();
    IntAlbumPageSupport::RunCall(
        this,
        [albumId, files, textures] {
            return Kiv_UserCollections_DataDriver::Instance()->UploadChosenFilesToAlbum(albumId, files,
                                                                                        textures);
        },
        [this](int queued) {
            // With nothing queued the album has not changed, so the grid keeps its page and its
            // rows.
            if (queued > 0)
                viewTable->ReloadCurrentPage();
        });
}

// The texts go as typed, only the blanks at their ends dropped: the introduction keeps its line breaks.
void IF_IntMainPageIndexCollectionsObjects::slot_ql_project_name_changed(QString text) {
    ModifyAlbum({{QStringLiteral("title"), text.trimmed()}});
    UiDriverManager::Instance()->Slot_refresh_my_task_list_on_mini_main();
}

void IF_IntMainPageIndexCollectionsObjects::slot_ql_project_introduce_changed(QString text) {
    ModifyAlbum({{QStringLiteral("brief"), text.trimmed()}});
}

// Sends only the fields given, so changing the title does not resend the introduction. The id and
// the fields are copied into the lambdas, as this method may have returned before they run.
void IF_IntMainPageIndexCollectionsObjects::ModifyAlbum(QMap<QString, QString> fields) {
    const int id = Cache_DataDriver::Instance()->GetCurrentAlbumId();
    IntAlbumPageSupport::RunCall(
        this,
        [id, fields] {
            QString reply;
            const bool ok = Kiv_UserCollections_DataDriver::Instance()->ApiModifyAlbum(id, fields, &reply);
            return qMakePair(ok, reply);
        },
        [this, fields](const QPair<bool, QString>& answer) {
            if (answer.first) {
                // The texts in the reply win over the typed ones, so the editors show what the
                // service stored.
                ApplyTitleAndBrief(answer.second);
                return;
            }
            // The editors still show what was typed: the album keeps what it had, and so do they.
            titleEditor->SetText(shownTitle);
            introEditor->SetText(shownBrief);
            // Callers pass a single field, and its key picks the tip: "title" gives the one about
            // the name, anything else the one about the introduction.
            UiDriverManager::Instance()->ShowCollectionTip(fields.contains(QStringLiteral("title"))
                                                               ? QStringLiteral("相册名称修改失败")
                                                               : QStringLiteral("相册简介修改失败"));
        });
}

// Each text is taken only if the reply has it: a reply with "brief" alone leaves the title and its
// kept copy as they were. An unreadable reply changes nothing.
void IF_IntMainPageIndexCollectionsObjects::ApplyTitleAndBrief(QString reply) {
    Json::Value root;
    if (!ParseReply(ReplyKind::Record, QStringLiteral("album modify"), reply, root) || !root.isObject())
        return;
    if (root.isMember("title")) {
        shownTitle = ReplyText::TextOf(root, "title");
        titleEditor->SetText(shownTitle);
    }
    if (root.isMember("brief")) {
        shownBrief = ReplyText::TextOf(root, "brief");
        introEditor->SetText(shownBrief);
    }
}

// A currentPageChanged raised from here would return to the grid as a new page request, so the way
// the page is set matters.
void IF_IntMainPageIndexCollectionsObjects::Slot_SelectBarNeedChange(int page, int pageCount) {
    pager->SetPageCount(pageCount);
    pager->SetCurrentPage(page, false);
}

// The target is stored before the form is opened, so that the form finds this album, its tags and
// the page to answer to.
void IF_IntMainPageIndexCollectionsObjects::slot_ql_tags_clicked() {
    Cache_DataDriver::Instance()->SetTagsTarget(albumId, tagsText, this);
    UiDriverManager::Instance()->Slot_ShowTagsForm(2);
}

void IF_IntMainPageIndexCollectionsObjects::slot_ql_tags_reset(QString tags) {
    tagsList->SetTags(tags);
}

// Puts the pager at the bottom edge by hand: a page 700 high and 800 wide gives y = 662 and width
// 790. The pager must already exist, so InitThisUI has to come before the first resize.
void IF_IntMainPageIndexCollectionsObjects::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    pager->setGeometry(0, height() - pager->height(), width() - 10, 38);
}
