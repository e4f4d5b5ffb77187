/*
 * Shows one model: its picture, its detail page and a row of downloads, one of which is the source
 * for dragging out. ShowItem first runs SetItem, which reads the model from the cache and settles
 * the items, the gaps and the drag target, then LoadDetailPage, which sizes the picture area and
 * builds the detail address from the model SetItem left behind. Clicks on items and choosers go on
 * to UiDriverManager, while warnings are shown here and taken down by a timer. The ids of models
 * being unzipped are read under a mutex.
 */
#include "PopupDetailAndDownload.h"

#include "BridgingDragWidget.h"
#include "Cache_DataDriver.h"
#include "EndpointConstants.h"
#include "IF_FrontLevelWidgetsContainer.h"
#include "MyButtonAlphaBack.h"
#include "MyUiDragEnableChooser.h"
#include "My_button_Style_B.h"
#include "RetiredResources.h"
#include "UiDownloadItem.h"
#include "UiDownloadItem_UE4.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"
#include "WidgetTime.h"
#include "web/WebView.h"

#include <QGridLayout>
#include <QLabel>
#include <QMovie>
#include <QTimerEvent>

namespace {

// Any other scheme, such as file or qrc, fails. QUrl keeps schemes in lower case, so a plain
// comparison is enough.
bool IsWebUrl(const QUrl& url) {
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

} // namespace

PopupDetailAndDownload::PopupDetailAndDownload(IF_FrontLevelWidgetsContainer* container)
    : IF_PopupDetailAndDownload(container), container(container) {
    InitThisUI();
    // Registered last, when the parts and their connections exist.
    UiDriverManager::Instance()->RegisterPage(this, 398);
}

void PopupDetailAndDownload::InitThisUI() {
    InitRetiredImages();
    SetBackgroundColor(this, 255, 255, 255, 0);
    areaA = new QWidget(this);
    areaA->setObjectName(QStringLiteral("areaA"));
    areaB = new QWidget(areaA);
    areaB->setObjectName(QStringLiteral("areaB"));
    pictureView = new WebView(areaB);
    pictureView->setObjectName(QStringLiteral("pictureView"));
    pictureView->resize(570, 570);
    detailView = new WebView(areaB);
    detailView->setObjectName(QStringLiteral("detailView"));
    detailView->setFixedSize(300, 350);
    // Made after both views, so it lies above them and takes the mouse. The chooser holder is made
    // later still and lies above the bridge, which keeps the choosers clickable.
    dragBridge = new BridgingDragWidget(areaB);
    dragBridge->setObjectName(QStringLiteral("dragBridge"));
    dragBridge->setStyleSheet(QStringLiteral("border:1px solid rgb(228,228,228);"));
    dragBridge->setFixedSize(830, 570);
    waitingMovie = new QMovie(QStringLiteral(":/images/control_common/waiting_2.gif"), QByteArray(), this);
    waitingLabel = new QLabel(areaA);
    waitingLabel->setObjectName(QStringLiteral("waiting"));
    waitingLabel->setFixedSize(60, 60);
    // Parts made without a parent get one when they are added to a grid below.
    titleLabel = new QLabel(QStringLiteral("the title"));
    titleLabel->setObjectName(QStringLiteral("title"));
    titleLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    titleLabel->setStyleSheet(QStringLiteral("color:rgb(51,51,51);font:14px;"));
    downloadCaption = new QLabel;
    SetBackgroundImage(downloadCaption, QStringLiteral(":images/kiv/download_item/bg_model_download_txt.png"),
                       0, true);
    infoCaption = new QLabel;
    SetBackgroundImage(infoCaption, QStringLiteral(":images/kiv/download_item/bg_info_txt.png"), 0, true);
    downloadRow = new QWidget;
    downloadRow->setObjectName(QStringLiteral("downloadRow"));
    downloadRow->setFixedHeight(140);
    skpItem = new UiDownloadItem(this, 1);
    skpItem->setObjectName(QStringLiteral("skpItem"));
    maxItem = new UiDownloadItem(this, 2);
    maxItem->setObjectName(QStringLiteral("maxItem"));
    ue4Item = new UiDownloadItem_UE4(this);
    ue4Item->setObjectName(QStringLiteral("ue4Item"));
    warningLabel = new QLabel;
    warningLabel->setObjectName(QStringLiteral("warning"));
    warningLabel->setFixedSize(400, 20);
    warningLabel->setStyleSheet(QStringLiteral("color: red;font:12px;"));
    closeButton = new MyButtonAlphaBack(this, 1, true);
    closeButton->setObjectName(QStringLiteral("close"));
    closeButton->setFixedSize(70, 26);
    closeButton->SetText(QStringLiteral("关闭"));
    closeButton->SetStyleSheets(
        QStringLiteral(".MyButtonAlphaBack{background: rgb(230,239,254);border:1px solid rgb(150,149,146);"
                       "border-radius: 3px;}"),
        QStringLiteral(".MyButtonAlphaBack{background: rgb(251,252,253);border:1px solid rgb(150,149,146);"
                       "border-radius: 3px;}"));
    closeButton->SetTextStyle(QStringLiteral("color: rgb(51,51,51);"));
    closeButton->SetShadowOffset(1, 1);
    chooserHolder = new QWidget(areaB);
    // Room for two choosers of 32 pixels with a gap of 6 between them: the second starts at 38 and
    // ends at 70.
    chooserHolder->setFixedSize(70, 32);
    chooserHolder->move(0, 0);
    maxChooser = new MyUiDragEnableChooser(chooserHolder, 2);
    maxChooser->setObjectName(QStringLiteral("maxChooser"));
    maxChooser->move(0, 0);
    skpChooser = new MyUiDragEnableChooser(chooserHolder, 1);
    skpChooser->setObjectName(QStringLiteral("skpChooser"));
    skpChooser->move(38, 0);
    windowCloseButton = new My_button_Style_B(2, this);
    windowCloseButton->setObjectName(QStringLiteral("windowClose"));
    windowCloseButton->SetImageFile(QStringLiteral(":images/kiv/common/btn_close_window_1.png"));
    windowCloseButton->setFixedSize(36, 21);
    windowCloseButton->SetState(2);
    auto* separator = new QLabel;
    separator->setFixedHeight(15);
    separator->setStyleSheet(QStringLiteral("border-top:1px dotted rgb(127,127,127)"));

    mainGrid = new QGridLayout(this);
    ZeroGridLayoutSpacing(mainGrid);
    mainGrid->setRowStretch(0, 0);
    mainGrid->setRowMinimumHeight(0, 30);
    mainGrid->setRowStretch(1, 1);
    // Heights of rows 2 to 6; row 1, with area A, takes what is left. With the 30 of row 0 the
    // fixed rows add up to 30 + 20 + 30 + 15 + 140 + 20 = 255, the number LoadDetailPage takes off
    // the height. Change them together.
    const int rowHeights[] = {20, 30, 15, 140, 20};
    for (int row = 2; row <= 6; ++row) {
        mainGrid->setRowStretch(row, 0);
        mainGrid->setRowMinimumHeight(row, rowHeights[row - 2]);
    }
    mainGrid->setColumnStretch(0, 0);
    mainGrid->setColumnMinimumWidth(0, 20);
    mainGrid->setColumnStretch(1, 1);
    mainGrid->setColumnStretch(2, 0);
    mainGrid->setColumnMinimumWidth(2, 20);
    mainGrid->addWidget(titleLabel, 0, 1);
    // Shares the title's cell and keeps to its right end.
    mainGrid->addWidget(windowCloseButton, 0, 1, Qt::AlignCenter | Qt::AlignRight);
    mainGrid->addWidget(areaA, 1, 1);
    mainGrid->addWidget(downloadCaption, 3, 1, Qt::AlignLeft);
    mainGrid->addWidget(infoCaption, 3, 1, Qt::AlignRight);
    mainGrid->addWidget(separator, 4, 1);
    mainGrid->addWidget(downloadRow, 5, 1);

    areaAGrid = new QGridLayout(areaA);
    ZeroGridLayoutSpacing(areaAGrid);
    areaAGrid->addWidget(areaB, 0, 0);
    areaBGrid = new QGridLayout(areaB);
    ZeroGridLayoutSpacing(areaBGrid);
    areaBGrid->setRowStretch(0, 0);
    areaBGrid->setRowMinimumHeight(0, 35);
    areaBGrid->setRowStretch(1, 1);
    areaBGrid->setColumnStretch(0, 1);
    areaBGrid->setColumnStretch(1, 0);
    areaBGrid->addWidget(pictureView, 1, 0);
    // Spans both rows, so the detail page starts at the top while the picture begins 35 pixels
    // lower.
    areaBGrid->addWidget(detailView, 0, 1, 2, 1);

    // The bridge is in no grid: it has to be placed and sized by hand, here and again in
    // LoadDetailPage.
    dragBridge->setGeometry(0, 0, 830, 570);
    waitingLabel->setMovie(waitingMovie);
    // Centred half-way across area A and 10 pixels below its middle.
    waitingLabel->move(areaA->width() / 2 - 30, areaA->height() / 2 + 10 - 30);
    waitingLabel->raise();

    downloadRowGrid = new QGridLayout(downloadRow);
    ZeroGridLayoutSpacing(downloadRowGrid);
    // Columns 0, 2 and 4 hold the items and 1 and 3 the gaps between them. Column 5 alone
    // stretches and so pushes the close button in column 6 to the right.
    for (int column = 0; column <= 7; ++column)
        downloadRowGrid->setColumnStretch(column, column == 5 ? 1 : 0);
    downloadRowGrid->setColumnMinimumWidth(1, 20);
    downloadRowGrid->setColumnMinimumWidth(3, 20);
    downloadRowGrid->setColumnMinimumWidth(4, 100);
    downloadRowGrid->setColumnMinimumWidth(5, 5);
    downloadRowGrid->setRowStretch(0, 1);
    for (int row = 1; row <= 3; ++row)
        downloadRowGrid->setRowStretch(row, 0);
    downloadRowGrid->setRowMinimumHeight(1, 5);
    downloadRowGrid->addWidget(maxItem, 0, 0, Qt::AlignTop);
    downloadRowGrid->addWidget(skpItem, 0, 2, Qt::AlignTop);
    downloadRowGrid->addWidget(ue4Item, 0, 4, Qt::AlignTop);
    downloadRowGrid->addWidget(warningLabel, 1, 0, 1, 6);
    downloadRowGrid->addWidget(closeButton, 2, 6, Qt::AlignBottom | Qt::AlignRight);

    // Only the picture's loading drives the waiting picture; the detail page loads without one.
    connect(pictureView, &WebView::loadStarted, this, &PopupDetailAndDownload::Slot_loadStarted);
    connect(pictureView, &WebView::loadFinished, this, &PopupDetailAndDownload::Slot_loadFinished);
    connect(closeButton, &MyButtonAlphaBack::clicked, this, &PopupDetailAndDownload::slot_mbtn_close_clicked);
    connect(windowCloseButton, &My_button::clicked, this, &PopupDetailAndDownload::slot_mbtn_close_clicked);
    // The cast gives the list a single element type, which the loop needs to deduce it.
    for (UiDownloadItem* item : {skpItem, maxItem, static_cast<UiDownloadItem*>(ue4Item)}) {
        connect(item, &UiDownloadItem::signal_this_clicked, this,
                &PopupDetailAndDownload::slot_item_download_clicked);
        connect(item, &UiDownloadItem::signal_show_warning, this, &PopupDetailAndDownload::slot_show_warning);
    }
    // Queued, so the slot runs from the event loop of the popup's own thread, whichever thread
    // emits the signal.
    connect(this, &IF_PopupDetailAndDownload::signal_unzip_status_changed, this,
            &PopupDetailAndDownload::slot_unzip_status_changed, Qt::QueuedConnection);
    for (MyUiDragEnableChooser* chooser : {maxChooser, skpChooser})
        connect(chooser, &MyUiDragEnableChooser::signal_chooser_clicked, this,
                &PopupDetailAndDownload::slot_chooser_clicked);

    waitingLabel->hide();
    warningLabel->hide();
}

// Any type other than 1 and 2 gives the UE4 item.
UiDownloadItem* PopupDetailAndDownload::GetItem(int fileType) const {
    return fileType == 1 ? skpItem : fileType == 2 ? maxItem : ue4Item;
}

MyUiDragEnableChooser* PopupDetailAndDownload::GetChooser(int kind) const {
    return kind == 2 ? maxChooser : skpChooser;
}

void PopupDetailAndDownload::SetTitle(QString title) {
    titleLabel->setText(title);
}

// Sets the popup's own pointer and the bridge's target together, so that the two cannot drift
// apart.
void PopupDetailAndDownload::SetDragTarget(UiDownloadItem* item) {
    dragTarget = item;
    dragBridge->SetTarget(item);
}

void PopupDetailAndDownload::SetItem(int id) {
    currentModelId = id;
    shownItem = Cache_DataDriver::Instance()->GetShowItem(id);
    const struct {
        UiDownloadItem* item;
        QString file;
    } kinds[] = {{skpItem, shownItem.GetSkpFile()},
                 {maxItem, shownItem.GetMaxFile()},
                 {ue4Item, shownItem.GetUe4File()}};
    // An item whose file name is empty is hidden and gets no data.
    for (const auto& kind : kinds) {
        kind.item->setHidden(kind.file.isEmpty());
        if (!kind.file.isEmpty())
            kind.item->SetItemData(shownItem.GetId(), shownItem);
    }
    const bool hasSkp = !shownItem.GetSkpFile().isEmpty();
    const bool hasMax = !shownItem.GetMaxFile().isEmpty();
    // Each gap belongs to the item on its left and closes with it. Without a SketchUp file, column
    // 3 falls to 0 and the UE4 item stands 20 pixels after the 3ds Max one, not 40.
    downloadRowGrid->setColumnMinimumWidth(3, hasSkp ? 20 : 0);
    downloadRowGrid->setColumnMinimumWidth(1, hasMax ? 20 : 0);
    {
        // The lock covers only the lookup and the label, and is released before the drag target is
        // chosen.
        QMutexLocker lock(&unzippingMutex);
        maxItem->SetUnzipLabelHidden(!unzippingIds.contains(id));
    }
    // A missing kind decides first, whatever the user prefers. The stored choice counts only when
    // both files exist: 2 gives 3ds Max, any other value SketchUp.
    if (!hasSkp) {
        SetDragTarget(maxItem);
        maxChooser->SetState(true);
        skpChooser->SetUnavailable();
    } else if (!hasMax) {
        SetDragTarget(skpItem);
        skpChooser->SetState(true);
        maxChooser->SetUnavailable();
    } else if (Cache_DataDriver::Instance()->GetModelTypeChoice() == 2) {
        SetDragTarget(maxItem);
        maxChooser->SetState(true);
        skpChooser->SetState(false);
    } else {
        SetDragTarget(skpItem);
        skpChooser->SetState(true);
        maxChooser->SetState(false);
    }
}

// Needs SetItem to have run for the same model, as the detail address takes its id from shownItem.
void PopupDetailAndDownload::LoadDetailPage(QString pictureUrl, QString title) {
    // What the fixed rows leave of the height, as a square; the 40 below is the two side margins
    // of 20. A popup of 870 x 825 gives a picture of 570 x 570 and a bridge of 830 x 570, the
    // sizes set at construction.
    const int side = height() - 255;
    pictureView->setFixedSize(side, side);
    dragBridge->setFixedSize(width() - 40, side);
    dragBridge->move(0, 0);
    waitingLabel->move(width() / 2 - 30, height() / 2 + 30 - 30);
    // Comes before the early return, so a popup that was closed appears again even when there is
    // nothing to load.
    show();
    SetTitle(title);
    // The same picture at the same size leaves both views on their pages; a changed popup height
    // loads them again.
    if (pictureUrl == lastPictureUrl && side == lastPictureSide)
        return;
    lastPictureUrl = pictureUrl;
    lastPictureSide = side;
    // The picture's address comes from the service: only a web page is loaded.
    if (IsWebUrl(QUrl(pictureUrl)))
        pictureView->Load(QUrl(pictureUrl));
    detailView->Load(QUrl(QStringLiteral("%1/detail?id=%2&singleSide=true")
                              .arg(QString::fromStdString(URL_CLOUD))
                              .arg(shownItem.GetId())));
}

// Only the id, the picture address and the name come from the argument; the files offered come
// from the cached model.
void PopupDetailAndDownload::ShowItem(ShowItemDataModel item) {
    SetItem(item.GetId());
    LoadDetailPage(item.GetBigThumbUrl(), item.GetName());
}

// Hides without signal_close_clicked, unlike slot_mbtn_close_clicked, so listeners of that signal
// hear nothing.
void PopupDetailAndDownload::slot_clicked_this_close() {
    hide();
}

void PopupDetailAndDownload::Slot_loadStarted() {
    waitingLabel->show();
    waitingMovie->start();
}

// The result is ignored, so a failed load ends the waiting picture too.
void PopupDetailAndDownload::Slot_loadFinished(bool) {
    waitingLabel->hide();
    waitingMovie->stop();
}

void PopupDetailAndDownload::slot_mbtn_close_clicked() {
    hide();
    emit signal_close_clicked();
}

void PopupDetailAndDownload::slot_item_download_clicked(int modelId, int fileType, QString fileAddress) {
    // The manager takes the address before the file type, the reverse of the signal's order.
    UiDriverManager::Instance()->Slot_DownloadSkpFile(318, modelId, fileAddress, fileType);
}

// Marks one chooser as chosen and frees the other, so exactly one kind is in force, then moves the
// drag target to match before the manager is told.
void PopupDetailAndDownload::slot_chooser_clicked(int kind) {
    const bool max = kind == 2;
    maxChooser->SetState(max);
    skpChooser->SetState(!max);
    SetDragTarget(max ? maxItem : skpItem);
    UiDriverManager* manager = UiDriverManager::Instance();
    manager->Slot_ModelTypeChooserButtonClick(manager->GetCurrentMainPageId(), kind);
}

void PopupDetailAndDownload::slot_show_warning(QString text) {
    warningLabel->setText(text);
    warningLabel->show();
    // One timer serves all warnings. A new text while it runs only sets the count back to 0, so it
    // stays for three more ticks, the first of which may come early.
    if (warningTimerId == 0)
        warningTimerId = WidgetTime::StartTimer(this, 1000);
    warningTicks = 0;
}

void PopupDetailAndDownload::timerEvent(QTimerEvent* event) {
    // Ticks of other timers are ignored, and an id of 0 means that no warning timer runs.
    if (event->timerId() != warningTimerId || warningTimerId == 0)
        return;
    if (++warningTicks < 3)
        return;
    warningLabel->hide();
    WidgetTime::KillTimer(this, warningTimerId);
    // Back to 0, or the next warning would start no timer and stay up.
    warningTimerId = 0;
    warningTicks = 0;
}

void PopupDetailAndDownload::openUrlSlot(QUrl url) {
    // The detail page stays on the cloud host's pages.
    const QUrl cloud(QString::fromStdString(URL_CLOUD));
    // QUrl gives port -1 when an address names none, so a link that spells out :443 does not match
    // a cloud address without a port and is not loaded.
    if (IsWebUrl(url) && url.host().compare(cloud.host(), Qt::CaseInsensitive) == 0 &&
        url.port() == cloud.port())
        detailView->Load(url);
}
