#include "IntUiDownloadItem.h"
#include "CacheItemState.h"
#include "Cache_DataDriver.h"
#include "FileHelpers.h"
#include "FileUtility.h"
#include "FolderPaths.h"
#include "LogWriter.h"
#include "MyButtonAlphaBack.h"
#include "My_button.h"
#include "PopupResources.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"
#include "UserSetting_DataDriver.h"

#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMovie>

namespace {

const QString kDownloadPicture = QStringLiteral(":images/kiv_interior/detail/btn_item_down.png");
const QString kBilledPicture = QStringLiteral(":images/kiv_interior/detail/btn_item_down_billed.png");
const QString kPlainStyle = QStringLiteral(".MyButtonAlphaBack{border:0px;background:transparent;}");
const int kPayCheckMarkSide = 18;

void LogWarning(const QString& text) {
    LogWriter::Instance()->Write(text, 2);
}

// Whether path lies inside root and is not root itself, links on the way resolved.
bool LiesBelow(const QString& root, const QString& path) {
    return IsFolderOrInside(path, root) && !IsFolderOrInside(root, path);
}

// The folder an archive unpacks into: the same name up to its first dot, directly beside the file; empty
// for a name without a suffix or without a name before it.
QString UnpackFolderOf(const QString& file) {
    const QFileInfo info(file);
    const QString name = info.fileName();
    const int dot = name.indexOf(QLatin1Char('.'));
    if (dot <= 0)
        return QString();
    return info.absolutePath() + QLatin1Char('/') + name.left(dot);
}

MyButtonAlphaBack* MakeTextButton(QWidget* parent, const QString& name, const QString& icon,
                                  const QString& text, const QString& colour) {
    auto* button = new MyButtonAlphaBack(parent, 1, false, true);
    button->setObjectName(name);
    button->SetStyleSheets(kPlainStyle, kPlainStyle);
    button->SetIcon(icon);
    button->SetIconSpacing(4);
    button->SetTextStyle(QStringLiteral("font-size:12px;color:%1;").arg(colour));
    button->SetText(text);
    button->setFixedSize(75, 20);
    return button;
}

// The points box offers the trade centre of the edition, a refused purchase without a reason shows the
// check's text, the calls run under the loading signals, and a move while dragging is off goes to the parent.
DownloadItemBehaviour::Manner InteriorManner() {
    DownloadItemBehaviour::Manner manner;
    manner.pay.showLoading = true;
    manner.pay.refusalFallsBackToCheckText = true;
    manner.passMoveWhileDragOff = true;
    return manner;
}

} // namespace

IntUiDownloadItem::IntUiDownloadItem(QWidget* parent, int fileKind)
    : DownloadItemBehaviour(parent, fileKind, InteriorManner()) {
    InitThisUI();
}

void IntUiDownloadItem::InitThisUI() {
    InitPopupImages();
    setObjectName(QStringLiteral("IntUiDownloadItem"));
    setFixedSize(260, 65);

    grid = new QGridLayout(this);
    ZeroGridLayoutSpacing(grid);

    downloadButton = new My_button(2, this);
    downloadButton->setObjectName(QStringLiteral("downloadButton"));
    downloadButton->SetImageFile(kDownloadPicture);
    downloadButton->SetToolTipText(QStringLiteral("下载模型文件"));
    grid->addWidget(downloadButton, 0, 1);

    downloadedMark = new My_button(1, this);
    downloadedMark->setObjectName(QStringLiteral("downloadedMark"));
    downloadedMark->SetImageFile(QStringLiteral(":images/kiv_interior/detail/ic_item_downloaded.png"));
    downloadedMark->SetToolTipText(QStringLiteral("模型文件已下载"));
    grid->addWidget(downloadedMark, 0, 1);
    downloadedMark->hide();

    openButton = MakeTextButton(this, QStringLiteral("openButton"),
                                QStringLiteral(":images/kiv_interior/detail/ic_item_open.png"),
                                QStringLiteral("打开模型"), QStringLiteral("rgb(20,49,51)"));
    grid->addWidget(openButton, 3, 1, Qt::AlignLeft);

    deleteButton = MakeTextButton(this, QStringLiteral("deleteButton"),
                                  QStringLiteral(":images/kiv_interior/detail/ic_item_delete.png"),
                                  QStringLiteral("删除模型"), QStringLiteral("rgb(109,118,124)"));
    grid->addWidget(deleteButton, 3, 1, Qt::AlignRight);

    downloadingLabel = new QLabel(QStringLiteral("正在下载中..."), this);
    downloadingLabel->setObjectName(QStringLiteral("downloadingLabel"));
    downloadingLabel->setStyleSheet(QStringLiteral("background-color:rgb(172,182,188);"));
    grid->addWidget(downloadingLabel, 3, 1, Qt::AlignLeft);
    downloadingLabel->hide();

    grid->setRowStretch(0, 1);
    grid->setRowMinimumHeight(1, 10);
    grid->setRowMinimumHeight(2, 15);
    grid->setColumnMinimumWidth(0, 10);
    grid->setColumnMinimumWidth(2, 15);
    grid->setColumnStretch(4, 1);
    setMouseTracking(true);

    // Until a record says otherwise the item shows the not-downloaded look.
    openButton->hide();
    deleteButton->hide();

    connect(UiDriverManager::Instance(), &UiDriverManager::signal_model_file_finished, this,
            &IntUiDownloadItem::OnFileFinished);
    connect(downloadButton, &My_button::clicked, this, &IntUiDownloadItem::slot_this_clicked);
    connect(openButton, &MyButtonAlphaBack::clicked, this, &IntUiDownloadItem::slot_this_clicked);
    connect(deleteButton, &MyButtonAlphaBack::clicked, this, &IntUiDownloadItem::slot_delete_skp_clicked);
}

void IntUiDownloadItem::RevealDownloadedFile(QString path) {
    if (RevealWithDragHint(path))
        return;
    // A file removed outside the client: what is left of it (an unpacked folder) is the user's to keep.
    ResetToNotDownloaded();
    LogWarning(QStringLiteral("IntUiDownloadItem::slot_this_clicked():打开目录失败-%1").arg(path));
}

void IntUiDownloadItem::RefreshState() {
    const bool downloaded = HasFileForType();
    if (downloaded) {
        downloadButton->hide();
        downloadingLabel->hide();
        downloadedMark->show();
        openButton->show();
        deleteButton->show();
    } else {
        downloadButton->show();
        downloadedMark->hide();
        openButton->hide();
        deleteButton->hide();
        downloadingLabel->hide();
    }
    AfterChangeLoadStatus(downloaded);
}

void IntUiDownloadItem::ShowDownloadingState() {
    downloadingLabel->show();
}

void IntUiDownloadItem::ShowNotDownloadedState() {
    if (item.GetSkpDownloaded())
        return;
    downloadButton->show();
    downloadedMark->hide();
    openButton->hide();
    deleteButton->hide();
    downloadingLabel->hide();
}

void IntUiDownloadItem::SetItemData(int id, ShowItemDataModel data) {
    itemKey = id;
    item = data;
    if (item.GetId() >= 0) {
        SetDownloadButtonIcon();
        RefreshState();
        downloading = false;
        FollowRunningDownload();
        ShowPayCheckState(DownloadPayChecks::Instance()->IsUnderWay(item.GetId()));
    }
}

void IntUiDownloadItem::ShowPayCheckState(bool underWay) {
    if (!underWay) {
        if (payCheckMark) {
            payCheckMark->hide();
            payCheckMark->movie()->stop();
        }
        // The check's outcome may have started the download, asked for here or by another control.
        FollowRunningDownload();
        return;
    }
    if (HasFileForType() || downloading)
        return;
    if (!payCheckMark) {
        InitWidgetImages();
        payCheckMark = new QLabel(this);
        payCheckMark->setObjectName(QStringLiteral("downloadPreparing"));
        auto* movie =
            new QMovie(QStringLiteral(":/images/control_common/waiting_3.gif"), QByteArray(), payCheckMark);
        movie->setScaledSize(QSize(kPayCheckMarkSide, kPayCheckMarkSide));
        payCheckMark->setMovie(movie);
        payCheckMark->setFixedSize(kPayCheckMarkSide, kPayCheckMarkSide);
        // Beside the button, whose picture carries its words.
        grid->addWidget(payCheckMark, 0, 3, Qt::AlignLeft | Qt::AlignVCenter);
    }
    payCheckMark->show();
    payCheckMark->movie()->start();
}

void IntUiDownloadItem::FollowRunningDownload() {
    following = false;
    // The download may have been asked for before the popup was last closed, or by a tile or the transfer
    // history: the page manager's state is what tells, as it does for the tiles, and a click meanwhile
    // starts nothing.
    if (item.GetId() <= 0 || HasFileForType() ||
        !UiDriverManager::Instance()->IsModelFileLoading(item.GetId(), fileType))
        return;
    downloading = true;
    ShowDownloadingState();
    following = true;
}

void IntUiDownloadItem::OnFileFinished(int modelId, int kind, bool) {
    if (!following || modelId != item.GetId() || kind != fileType)
        return;
    following = false;
    downloading = false;
    // A file that arrived is marked loaded in the item cache before the download counts as ended.
    CacheItemState state;
    if (Cache_DataDriver::Instance()->GetItemState(item.GetId(), state)) {
        if (fileType == 1 && state.IsSkpLoaded())
            item.SetSkpDownloaded(1);
        else if (fileType == 2 && state.IsMaxLoaded())
            item.SetMaxDownloaded(1);
        else if (fileType != 1 && fileType != 2 && state.IsUe4Loaded())
            item.SetUe4Downloaded(1);
    }
    RefreshState();
}

void IntUiDownloadItem::OnAfterDelete() {}

void IntUiDownloadItem::AfterChangeLoadStatus(bool) {}

void IntUiDownloadItem::SetDownloadButtonIcon() {
    downloadButton->SetImageFile(item.GetPrice() < 1 ? kDownloadPicture : kBilledPicture);
}

void IntUiDownloadItem::slot_delete_skp_clicked() {
    const QString root = UserSetting_DataDriver::Instance()->GetModelDownloadDir();
    const QString path = UiDriverManager::Instance()->GetItemLocalPath(GetModelFileName());
    // The address comes from the service: only a file inside the download folder is removed.
    if (!LiesBelow(root, path) || !QFile::remove(path))
        LogWarning(QStringLiteral("IntUiDownloadItem::slot_delete_skp_clicked():删除失败-%1").arg(path));
    if (fileType != 1) {
        const QString folder = UnpackFolderOf(path);
        const QFileInfo info(folder);
        if (LiesBelow(root, folder) && info.isDir() && !info.isSymLink())
            DeleteDirectory(folder);
    }
    ResetToNotDownloaded();
}

void IntUiDownloadItem::ResetToNotDownloaded() {
    following = false;
    UiDriverManager::Instance()->SetModelTypeInCache(item.GetId(), fileType);
    item.SetSkpDownloaded(0);
    item.SetMaxDownloaded(0);
    item.SetUe4Downloaded(0);
    ShowNotDownloadedState();
    OnAfterDelete();
    downloading = false;
}
