/*
 * Shows one transfer record as a table row and carries out what the user does with it. ShowState
 * fills the row, and SavedState reads it back so that the row can take another record. While it
 * listens to the driver, the row updates its own copy of the record from progress and finish
 * signals and passes count and list changes to the table. Deleting, restarting and finishing all
 * end that listening. The buttons double as permissions: ApplyAction does only what a button that
 * is not hidden offers, so UpdateButtons decides both the look and the allowed actions.
 */
#include "TransferHistory_RowItem.h"
#include "LogWriter.h"
#include "My_button.h"
#include "My_button_Style_B.h"
#include "ShellHelpers.h"
#include "TextHelpers.h"
#include "TransferHistory_DataDriver.h"
#include "TransferHistory_ViewTable.h"
#include "UiDriverManager.h"
#include "UiHelpers.h"

#include <QDebug>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>

#include <algorithm>
#include <climits>

namespace {

const char* const kProgressStyle =
    "QProgressBar{border:1px solid rgb(34,119,227);border-radius:2px;"
    "background-image:url(:images/kiv/tranfer_history/bg_progress_back.png);text-align:center;}"
    "QProgressBar::chunk {background-image:url(:images/kiv/tranfer_history/bg_progress_chunk.png);}";
const char* const kFileIcon = ":images/kiv/tranfer_history/icon_file_transfer.png";
const char* const kFolderIcon = ":images/kiv/tranfer_history/icon_folder_transfer.png";
const char* const kHoverPicture = ":images/kiv/tranfer_history/bg_record_item_hover.png";
// Used both as the label's maximum width and as the width SetName shortens to; if the two
// differed, the label could cut off the ellipsis.
constexpr int kNameWidth = 188;

// Why the upload pre-check turned a file away, or why it was not sent (its account signed out), by the code
// stored in the record's local path.
QString RefusalText(const QString& code) {
    // Codes are compared exactly, including case. Any other text, an empty one included, falls
    // through to the unknown-reason message at the end.
    if (code == QLatin1String("disabled"))
        return QStringLiteral("已被别人主张了版权");
    if (code == QLatin1String("colls"))
        return QStringLiteral("已上传过，只需要收藏");
    if (code == QLatin1String("exists"))
        return QStringLiteral("已经在相册中");
    if (code == QLatin1String("toobig"))
        return QStringLiteral("文件超大小限制");
    if (code == QLatin1String(TransferHistory_DataDriver::kStoppedAtSignOut))
        return QStringLiteral("已退出登录，上传已停止");
    return QStringLiteral("-未知原因-");
}

// The file and folder icons, loaded once.
QPixmap TypeIcon(bool folder) {
    // Function-local statics are built on the first call, when the application object already
    // exists; a QPixmap must not be made before that.
    static const QPixmap file(QString::fromLatin1(kFileIcon));
    static const QPixmap dir(QString::fromLatin1(kFolderIcon));
    return folder ? dir : file;
}

// Accepts both kinds of separator: "C:\a\b.skp" gives "b.skp". A name without a separator comes
// back whole, and a path that ends in a separator gives an empty string.
QString FileNamePart(QString path) {
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path.section(QLatin1Char('/'), -1);
}

My_button* RowButton(QWidget* parent, const char* name, const char* picture, const char* tip) {
    auto* button = new My_button(3, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->SetImageFile(QString::fromLatin1(picture));
    button->SetToolTipText(QString::fromUtf8(tip));
    return button;
}

} // namespace

TransferHistory_RowItem::TransferHistory_RowItem(TransferHistory_ViewTable* table)
    : Father_Table_Row(table, true), m_table(table) {
    setObjectName(QStringLiteral("TransferHistory_RowItem"));
    InitThisUI();
}

void TransferHistory_RowItem::InitThisUI() {
    setFixedHeight(40);
    m_grid = new QGridLayout(this);
    ZeroGridLayoutSpacing(m_grid);
    m_grid->setColumnMinimumWidth(0, 34);
    m_grid->setColumnMinimumWidth(1, 38);
    m_grid->setColumnStretch(2, 1);
    m_grid->setColumnMinimumWidth(3, 60);
    m_grid->setColumnMinimumWidth(4, 152);
    m_grid->setColumnMinimumWidth(5, 65);

    m_chooseCheck = new My_button_Style_B(2, this);
    m_chooseCheck->setObjectName(QStringLiteral("chooseCheck"));
    m_chooseCheck->SetImageFile(QStringLiteral(":images/kiv/tranfer_history/mbtn_chooser.png"));
    m_chooseCheck->SetState(NotChosen);

    m_typeIcon = new QLabel(this);
    m_typeIcon->setObjectName(QStringLiteral("typeIcon"));
    m_typeIcon->setFixedSize(22, 22);

    // Names come from the service and the user's files: shown as plain text, never as markup.
    m_nameLabel = new QLabel(QStringLiteral("下载名称"), this);
    m_nameLabel->setObjectName(QStringLiteral("nameLabel"));
    m_nameLabel->setTextFormat(Qt::PlainText);
    m_nameLabel->setMaximumWidth(kNameWidth);
    m_sizeLabel = new QLabel(this);
    m_sizeLabel->setObjectName(QStringLiteral("sizeLabel"));
    m_sizeLabel->setTextFormat(Qt::PlainText);
    m_stateLabel = new QLabel(QStringLiteral("下载"), this);
    m_stateLabel->setObjectName(QStringLiteral("stateLabel"));
    m_stateLabel->setTextFormat(Qt::PlainText);

    m_restartButton =
        RowButton(this, "btnRestart", ":images/kiv/tranfer_history/btn_start_transfer.png", "重新开始");
    m_openDirButton =
        RowButton(this, "btnOpenDir", ":images/kiv/tranfer_history/btn_open_dir.png", "打开目录");
    m_deleteButton =
        RowButton(this, "btnDelete", ":images/kiv/tranfer_history/btn_delete_row.png", "删除记录");

    m_grid->addWidget(m_chooseCheck, 0, 0, Qt::AlignCenter);
    m_grid->addWidget(m_typeIcon, 0, 1, Qt::AlignCenter);
    m_grid->addWidget(m_nameLabel, 0, 2, Qt::AlignVCenter | Qt::AlignLeft);
    m_grid->addWidget(m_sizeLabel, 0, 3, Qt::AlignVCenter | Qt::AlignLeft);
    m_grid->addWidget(m_stateLabel, 0, 4, Qt::AlignVCenter | Qt::AlignLeft);
    m_grid->addWidget(m_restartButton, 0, 5, Qt::AlignVCenter | Qt::AlignRight);
    // Restart and open-folder share this cell. A finished download can have both shown, and the
    // lower() call below keeps the open-folder button on top. Once that one is hidden, the restart
    // button underneath can be reached.
    m_grid->addWidget(m_openDirButton, 0, 5, Qt::AlignVCenter | Qt::AlignRight);
    m_grid->addWidget(m_deleteButton, 0, 7, Qt::AlignVCenter | Qt::AlignLeft);
    m_grid->setColumnMinimumWidth(6, 4);
    m_grid->setColumnMinimumWidth(7, 24);
    m_restartButton->lower();

    connect(m_chooseCheck, &My_button::clicked, this, &TransferHistory_RowItem::slot_clicked_mbtn_choose);
    connect(m_deleteButton, &My_button::clicked, this, &TransferHistory_RowItem::slot_clicked_btn_row_delete);
    connect(m_openDirButton, &My_button::clicked, this,
            &TransferHistory_RowItem::slot_clicked_btn_row_open_dir);
    connect(m_restartButton, &My_button::clicked, this, &TransferHistory_RowItem::slot_clicked_btn_row_start);
    connect(this, &ListRowBase::clicked, this, &TransferHistory_RowItem::slot_this_clicked);
    UpdateButtons(0);
}

// The label holds the shortened text and the tooltip the full name. The full name cannot be
// recovered from the label, which is why State keeps the two separately.
void TransferHistory_RowItem::SetName(const QString& name) {
    const QFontMetrics metrics(m_nameLabel->font());
    m_nameLabel->setText(metrics.elidedText(name, Qt::ElideRight, kNameWidth));
    m_nameLabel->setToolTip(name);
}

// Fills the row from the record alone, dropping any progress display. The transfer id is what
// driver signals are matched against; the restart key is what a new download is asked for with,
// and the two can differ.
void TransferHistory_RowItem::SetRecordData(int key, const TransferHistoryRecord& record) {
    m_key = key;
    m_transferId = record.GetId();
    m_record = record;
    // An upload is keyed by its own record id; what started it again is kept in its extra text.
    m_restartKey = m_transferId;
    // Example: with id 7 and record id 7, an extra text of "1234" gives restart key 1234, while a
    // text that is no number gives 0, which UpdateButtons treats as not restartable. With id 7 and
    // record id 99 the key stays 7.
    if (m_transferId == record.GetRecordId()) {
        bool ok = false;
        const qint64 fromExtra = record.GetExpandJson().toLongLong(&ok, 10);
        m_restartKey = ok ? fromExtra : 0;
    }
    SetName(record.GetName());
    ShowProgress(false);
    m_typeIcon->setPixmap(TypeIcon(record.GetFileType() != 0));
    // Only a finished record shows its size here; for a waiting one the size appears with the
    // first progress report that carries a total.
    switch (record.GetResultType()) {
    case Finished:
        m_stateLabel->setText(QStringLiteral("传输完成"));
        m_sizeLabel->setText(FormatByteSize(record.GetTotalSize()));
        break;
    case Failed:
        m_stateLabel->setText(QStringLiteral("传输失败"));
        m_sizeLabel->clear();
        break;
    default:
        m_stateLabel->setText(QStringLiteral("等待中"));
        m_sizeLabel->clear();
        break;
    }
    // Must follow the switch, since it replaces the state text and the name set above. For refused
    // uploads the local path holds a reason code, not a path.
    if (record.GetTransferType() == Refused) {
        SetName(FileNamePart(record.GetName()));
        m_stateLabel->setText(RefusalText(record.GetLocalPath()));
    }
    // Comes last because it reads m_record and m_restartKey, both set above.
    UpdateButtons(record.GetResultType());
}

// A state not yet made is built from its record; a made one is put back field by field, without
// working anything out again. Both ways must overwrite whatever the row showed for its previous
// record.
void TransferHistory_RowItem::ShowState(const State& state) {
    m_progressSeen = false;
    if (!state.made) {
        // The buttons as a new row has them, whatever the record shown before left.
        m_record = TransferHistoryRecord();
        m_restartKey = 0;
        UpdateButtons(0);
        SetRecordData(state.key, state.record);
        SetChooseState(state.chooseState);
        return;
    }
    m_key = state.key;
    m_record = state.record;
    m_transferId = state.transferId;
    m_restartKey = state.restartKey;
    m_progressSeen = state.progressSeen;
    SetChooseState(state.chooseState);
    m_nameLabel->setText(state.name);
    m_nameLabel->setToolTip(state.nameTip);
    m_sizeLabel->setText(state.size);
    m_stateLabel->setText(state.stateText);
    // A row without a bar gets one only if this state shows progress. A bar that already exists
    // takes the value even when it stays hidden, otherwise SavedState would later store the
    // previous record's percentage for this one.
    if (state.progressShown || m_progressBar)
        ProgressBar()->setValue(state.progress);
    ShowProgress(state.progressShown);
    m_typeIcon->setPixmap(TypeIcon(state.record.GetFileType() != 0));
    // Restored rather than recomputed with UpdateButtons: an open-folder button hidden because its
    // file was gone would otherwise come back.
    m_restartButton->setVisible(state.restartShown);
    m_openDirButton->setVisible(state.openDirShown);
    m_deleteButton->setVisible(state.deleteShown);
}

TransferHistory_RowItem::State TransferHistory_RowItem::SavedState() const {
    State state;
    state.made = true;
    state.key = m_key;
    state.record = m_record;
    state.transferId = m_transferId;
    state.restartKey = m_restartKey;
    state.progressSeen = m_progressSeen;
    state.chooseState = GetChooseState();
    // isHidden() tells whether the widget itself was hidden. isVisible() would also be false
    // whenever the window is closed, and the bar and the buttons would then be saved as not shown.
    // A bar never made counts as not shown, with value 0.
    state.progressShown = m_progressBar && !m_progressBar->isHidden();
    state.progress = m_progressBar ? m_progressBar->value() : 0;
    state.name = m_nameLabel->text();
    state.nameTip = m_nameLabel->toolTip();
    state.size = m_sizeLabel->text();
    state.stateText = m_stateLabel->text();
    state.restartShown = !m_restartButton->isHidden();
    state.openDirShown = !m_openDirButton->isHidden();
    state.deleteShown = !m_deleteButton->isHidden();
    return state;
}

// Result types 0 and 1 are the ones before an end; a failed transfer keeps its Downloading or
// Uploading type, so the type alone does not tell whether it still runs.
bool TransferHistory_RowItem::IsActive() const {
    const int type = m_record.GetTransferType();
    const int result = m_record.GetResultType();
    return (type == Downloading || type == Uploading) && (result == 0 || result == 1);
}

void TransferHistory_RowItem::SetChooseState(int state) {
    m_chooseCheck->SetState(state);
}

int TransferHistory_RowItem::GetChooseState() const {
    return m_chooseCheck->GetState();
}

void TransferHistory_RowItem::ApplyIfChosen(int action) {
    if (IsChosen())
        ApplyAction(action);
}

// A hidden button blocks its action, so a batch action skips rows it does not fit: a running
// upload, for example, has no delete button and is left alone. The isHidden() test also works
// while the window is closed.
void TransferHistory_RowItem::ApplyAction(int action) {
    if (action == Delete && !m_deleteButton->isHidden())
        DeleteRecord();
    else if (action == Restart && !m_restartButton->isHidden())
        RestartRecord();
}

void TransferHistory_RowItem::ListenToDriver() {
    TransferHistory_DataDriver* driver = TransferHistory_DataDriver::Instance();
    // Qt::UniqueConnection makes repeated calls harmless; without it each report would be handled
    // once per call.
    connect(driver, &TransferHistory_DataDriver::signal_DownloadProgressChanged, this,
            &TransferHistory_RowItem::slot_RowProgressChanged, Qt::UniqueConnection);
    connect(driver, &TransferHistory_DataDriver::signal_File_Finishedloading, this,
            &TransferHistory_RowItem::slot_RowFinishedloading, Qt::UniqueConnection);
}

void TransferHistory_RowItem::StopListening() {
    // Drops every connection from the driver to this row, whichever signal it is for.
    disconnect(TransferHistory_DataDriver::Instance(), nullptr, this, nullptr);
}

// Removes the record from the driver and marks the row as Deleted, after which a second call does
// nothing. The row object itself is not destroyed, only hidden.
void TransferHistory_RowItem::DeleteRecord() {
    if (GetTransferType() == Deleted)
        return;
    // Deaf first: the cancel below ends the transfer, and its end report must not reach this row.
    StopListening();
    TransferHistory_DataDriver* driver = TransferHistory_DataDriver::Instance();
    // Only a file download that waits or runs is cancelled. The cancel goes by transfer id, the
    // removal below by record id. The type may be set to Deleted only after this test, which still
    // needs the old one.
    if (IsFileRecord() && GetTransferType() == Downloading && IsActive())
        driver->CancelDownloading(m_transferId);
    driver->RemoveRecord(m_record.GetRecordId());
    m_record.SetTransferType(Deleted);
    hide();
    m_table->RowListChanged();
}

void TransferHistory_RowItem::RestartRecord() {
    // The old record goes first, so the new download does not stand beside it in the list.
    // DeleteRecord itself changes only the transfer type in m_record; the restart key and the name
    // are still needed below.
    DeleteRecord();
    // A key too large for a download names no model: the page manager then says the task has expired.
    const int key = m_restartKey > 0 && m_restartKey <= INT_MAX ? int(m_restartKey) : 0;
    UiDriverManager::Instance()->RedownloadSkpModelFile(key, m_record.GetName());
}

QProgressBar* TransferHistory_RowItem::ProgressBar() {
    // Made when the first progress comes: most rows of a long history never show one, and a styled bar is
    // the dearest part of a row to make.
    if (!m_progressBar) {
        m_progressBar = new QProgressBar(this);
        m_progressBar->setObjectName(QStringLiteral("progressBar"));
        m_progressBar->setFixedSize(130, 12);
        m_progressBar->setRange(0, 100);
        m_progressBar->setValue(0);
        m_progressBar->setStyleSheet(QString::fromLatin1(kProgressStyle));
        m_progressBar->hide();
        // The bar sits in the same cell as the state label; ShowProgress shows one and hides the
        // other.
        m_grid->addWidget(m_progressBar, 0, 4, Qt::AlignVCenter | Qt::AlignLeft);
    }
    return m_progressBar;
}

// Hiding never creates the bar, so rows without progress stay cheap.
void TransferHistory_RowItem::ShowProgress(bool show) {
    if (show)
        ProgressBar()->show();
    else if (m_progressBar)
        m_progressBar->hide();
    m_stateLabel->setVisible(!show);
}

// Works from the given result type together with the row's own record and restart key, so both
// must be up to date before the call. Zero gives the look of a waiting transfer.
void TransferHistory_RowItem::UpdateButtons(int resultType) {
    if (resultType < 0)
        resultType = m_record.GetResultType();
    const bool file = IsFileRecord();
    const int type = GetTransferType();
    const bool restartable = m_restartKey > 0;
    if (resultType == Finished) {
        m_deleteButton->show();
        m_openDirButton->show();
        // For other records the restart button is left as it was. A row that is reused must
        // therefore pass through the last branch first, which hides it; ShowState does this with
        // UpdateButtons(0).
        if (file && type == Downloaded)
            m_restartButton->setVisible(restartable);
    } else if (resultType == Failed) {
        m_deleteButton->show();
        m_openDirButton->hide();
        if (file && type == Downloading)
            m_restartButton->setVisible(restartable);
    } else {
        // While a transfer waits or runs, only a file download can be deleted, which matches the
        // one case DeleteRecord knows how to cancel.
        m_deleteButton->setVisible(file && type == Downloading);
        m_openDirButton->hide();
        m_restartButton->hide();
    }
}

void TransferHistory_RowItem::slot_RowProgressChanged(int transferId, qint64 received, qint64 total) {
    // The driver's signals reach every listening row, so each one picks out its own transfer by
    // id.
    if (transferId != m_transferId || GetTransferType() == Deleted)
        return;
    // Without a total there is no share to show: the bar stays at 0 and the size stays as it was.
    const qint64 percent = total > 0 ? std::clamp<qint64>(received * 100 / total, 0, 100) : 0;
    ProgressBar()->setValue(int(percent));
    if (total <= 0) {
        ShowProgress(true);
        return;
    }
    // The bar has already moved. The rest is needed only for the first report with a total, or
    // when the total grows beyond the recorded size; other reports stop here and leave the label
    // alone.
    if (m_progressSeen && total <= m_record.GetTotalSize())
        return;
    m_progressSeen = true;
    ShowProgress(true);
    if (IsFileRecord()) {
        m_record.SetTotalSize64(total);
        m_sizeLabel->setText(FormatByteSize(total));
    } else {
        m_sizeLabel->setText(FormatByteSize(m_record.GetTotalSize()));
    }
}

// Ends the transfer for this row. Success moves the record to the matching finished type; failure
// keeps its type, so it stays in its list and the counts do not change.
void TransferHistory_RowItem::slot_RowFinishedloading(int transferId, bool ok) {
    if (transferId != m_transferId || GetTransferType() == Deleted)
        return;
    StopListening();
    if (ok) {
        m_stateLabel->setText(QStringLiteral("传输完成"));
        if (GetTransferType() == Downloading) {
            m_record.SetTransferType(Downloaded);
            // The arguments are changes, in the order downloading, downloaded, uploading,
            // uploaded: here one record leaves the first count and enters the second.
            m_table->AddToCounts(-1, 1, 0, 0);
        } else if (GetTransferType() == Uploading) {
            m_record.SetTransferType(Uploaded);
            m_table->AddToCounts(0, 0, -1, 1);
        }
        m_record.SetResultType(Finished);
        // The row moves to its new list: out of sight, or into the one shown (it was hidden there while it
        // still ran).
        setVisible(m_table->GetStatusFilter() == GetTransferType());
        m_table->RowListChanged();
    } else {
        m_stateLabel->setText(QStringLiteral("传输失败"));
        m_record.SetResultType(Failed);
    }
    // Brings the state label back, as it was hidden while the bar was shown. UpdateButtons then
    // works with the types already changed above.
    ShowProgress(false);
    UpdateButtons(m_record.GetResultType());
    // Written back last, so the stored record has the new transfer type, result and size. Records
    // of folders are not written back here.
    if (IsFileRecord())
        TransferHistory_DataDriver::Instance()->SetRecord(m_record.GetRecordId(), m_record);
}

void TransferHistory_RowItem::slot_clicked_btn_row_delete() {
    DeleteRecord();
    // DeleteRecord does not ask for a recount itself, so this slot does so once the row is marked
    // as Deleted.
    m_table->RecountFromRows();
}

void TransferHistory_RowItem::slot_clicked_btn_row_open_dir() {
    const QString path = m_record.GetLocalPath();
    const QFileInfo info(path);
    // A file is shown in its folder, while a directory is opened itself. An empty path or one that
    // no longer exists goes to the last branch.
    if (!path.isEmpty() && info.isFile()) {
        RevealInExplorer(path);
    } else if (!path.isEmpty() && info.isDir()) {
        OpenLocalFile(path);
    } else {
        // Hiding the button uncovers the restart button in the same cell, if it is shown, which is
        // the new download that the tip suggests.
        m_openDirButton->hide();
        LogWriter::Instance()->Write(
            QStringLiteral("TransferHistory_RowItem::slot_clicked_btn_row_open_dir():打开目录失败path=%1")
                .arg(path),
            2);
        UiDriverManager::Instance()->ShowTip(QStringLiteral("打开目录失败,原文件已经不存在;可以重新下载。"));
    }
}

void TransferHistory_RowItem::slot_clicked_btn_row_start() {
    qDebug() << "slot_clicked_btn_row_start";
    RestartRecord();
}

void TransferHistory_RowItem::slot_clicked_mbtn_choose() {
    // Any state other than NotChosen turns into NotChosen.
    SetChooseState(GetChooseState() == NotChosen ? Chosen : NotChosen);
}

void TransferHistory_RowItem::slot_this_clicked() {}

// Unlike SetPointerOver, this and MouseOutLook call ShowLook even if the pointer flag stays the
// same, so a change of the selection is picked up as well.
void TransferHistory_RowItem::MouseInLook() {
    Father_Table_Row::MouseInLook();
    m_pointerOver = true;
    ShowLook();
}

void TransferHistory_RowItem::MouseOutLook() {
    Father_Table_Row::MouseOutLook();
    m_pointerOver = false;
    ShowLook();
}

void TransferHistory_RowItem::SetPointerOver(bool over) {
    if (over == m_pointerOver)
        return;
    m_pointerOver = over;
    ShowLook();
}

void TransferHistory_RowItem::hideEvent(QHideEvent* event) {
    // A hidden row is under no pointer, and no leave may come for it.
    SetPointerOver(false);
    Father_Table_Row::hideEvent(event);
}

void TransferHistory_RowItem::ShowLook() {
    const bool tinted = selected || m_pointerOver;
    // The background is set only when the tint really changes; m_tinted must therefore always
    // match the picture last set.
    if (tinted == m_tinted)
        return;
    m_tinted = tinted;
    SetBackgroundImage(this, tinted ? QString::fromLatin1(kHoverPicture) : QString(), 0, false);
}
