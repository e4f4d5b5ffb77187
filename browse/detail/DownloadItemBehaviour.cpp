/*
 * Turns a click on a download item into either a reveal of the local file or a chain of checks
 * ending in signal_this_clicked. Kind 2 first waits for a permission answer, then joins the other
 * kinds in CheckNameAndPay. The checking flag spans the waits and downloading follows once the
 * checks pass; slot_this_clicked turns clicks away while either is set. A press followed by a far
 * enough move drags the same local file.
 */
#include "DownloadItemBehaviour.h"
#include "CallExecutor.h"
#include "FileUtility.h"
#include "ShellHelpers.h"
#include "UiDriverManager.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QMouseEvent>

DownloadItemBehaviour::DownloadItemBehaviour(QWidget* parent, int fileKind, const Manner& manner)
    : IF_UiDownloadItem(parent, fileKind), manner(manner) {
    ownerWidget = parent;
    itemKey = -1;
    fileType = fileKind;
    connect(DownloadPayChecks::Instance(), &DownloadPayChecks::underWayChanged, this,
            [this](int modelId, bool on) {
                // The signal comes from one shared object for whatever model is being checked, so
                // each item filters by id; the test above 0 keeps an item without a model out.
                if (modelId > 0 && modelId == item.GetId())
                    ShowPayCheckState(on);
            });
}

void DownloadItemBehaviour::ShowPayCheckState(bool) {}

void DownloadItemBehaviour::LeaveChecks() {
    // Reset here because the callbacks that would have cleared it are dropped; left set, it would
    // block every later download click.
    checking = false;
    DownloadPayChecks::Instance()->Leave(this);
    CallExecutor::DropAnswers(this);
}

QString DownloadItemBehaviour::LocalFile() const {
    const QString path = UiDriverManager::Instance()->GetItemLocalPath(GetModelFileName());
    return fileType == 2 ? FindMaxFile(path) : path;
}

bool DownloadItemBehaviour::RevealWithDragHint(const QString& path) {
    if (path.isEmpty() || !QFileInfo::exists(path))
        return false;
    RevealInExplorer(path);
    UiDriverManager::Instance()->ShowMessageToTrayIconBubble(
        1, QStringLiteral("Vuzuduzi_温馨提示:"),
        QStringLiteral("按住鼠标左键并移动，可以直接把模型拖拽进3D软件使用。"), QString());
    return true;
}

void DownloadItemBehaviour::slot_this_clicked() {
    UiDriverManager* manager = UiDriverManager::Instance();
    // This reads the item's record, not the disk, so the file itself may be gone.
    if (HasFileForType()) {
        RevealDownloadedFile(LocalFile());
        return;
    }
    // A click while the checks of the last one are on their way starts nothing more.
    if (checking || downloading || manager->IsModelFileLoading(item.GetId(), fileType))
        return;
    // Copied because the item can be given another model before the answers arrive.
    const ShowItemDataModel clicked = item;
    const QString file = GetModelFileName();
    if (fileType != 2) {
        CheckNameAndPay(clicked, file);
        return;
    }
    checking = true;
    manager->CheckModelDownloadPermission(this, clicked.GetId(), 2, [this, clicked, file](bool allowed) {
        if (!allowed) {
            checking = false;
            emit signal_show_warning(QStringLiteral("抱歉,您没有该MAX模型下载权限。"));
            downloading = false;
            return;
        }
        CheckNameAndPay(clicked, file);
    });
}

void DownloadItemBehaviour::CheckNameAndPay(const ShowItemDataModel& clicked, const QString& file) {
    if (!IsModelOrTextureFile(file)) {
        // A kind 2 click arrives with the flag set. It is cleared before exec(), which runs its
        // own event loop while the box is open.
        checking = false;
        QMessageBox box(manner.damagedNameAsks ? QMessageBox::Question : QMessageBox::Information,
                        QStringLiteral("温馨提示:"),
                        QStringLiteral("该模型数据有异常，请加QQ群反馈给客服(群号见软件右下角)，感谢！"),
                        QMessageBox::Ok);
        box.exec();
        return;
    }
    // The result is stored after the call returns, so it replaces the callback's false if the
    // callback ran within the call.
    checking = PassDownloadPayCheck(this, clicked, manner.pay, [this, clicked, file](bool passed) {
        checking = false;
        if (!passed)
            return;
        // The item may show another model by now: the download is the clicked one's all the same.
        if (item.GetId() == clicked.GetId()) {
            downloading = true;
            ShowDownloadingState();
        }
        emit signal_this_clicked(clicked.GetId(), fileType, file);
    });
}

void DownloadItemBehaviour::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        pressPos = event->pos();
    IF_UiDownloadItem::mousePressEvent(event);
}

void DownloadItemBehaviour::mouseMoveEvent(QMouseEvent* event) {
    if (!dragEnabled) {
        if (manner.passMoveWhileDragOff)
            event->ignore();
        return;
    }
    // The distance is the sum of both axes: a press at (10,10) and a move to (14,17) give 4 + 7 =
    // 11, enough for Qt's default of 10.
    if ((event->buttons() & Qt::LeftButton) &&
        (event->pos() - pressPos).manhattanLength() >= QApplication::startDragDistance()) {
        if (item.GetId() == 0)
            return;
        const QString path = LocalFile();
        if (!path.isEmpty() && QFileInfo::exists(path)) {
            UiDriverManager::Instance()->Slot_timer_monitor_drag_start();
            StartDragModel(path);
        } else {
            emit signal_show_warning(
                QStringLiteral("该模型(或贴图)文件还未下载或解压缩，下载解压之后才能拖动操作。"));
        }
    }
    IF_UiDownloadItem::mouseMoveEvent(event);
}

void DownloadItemBehaviour::enterEvent(QEnterEvent*) {}

void DownloadItemBehaviour::leaveEvent(QEvent*) {}
