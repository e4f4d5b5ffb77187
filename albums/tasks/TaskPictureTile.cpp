/*
 * Runs a tile's picture and its hover part. LoadHeadPic leaves the display to TaskPictures and
 * keeps the downloader it may return; when that reports its file, the slot shows it, calls the
 * subclass hook and lets the downloader go. pictureLabel must be set before.
 */
#include "TaskPictureTile.h"

#include "Father_Table_Flow_FastReload.h"
#include "TaskPictures.h"
#include "UtilityLoopDownloader.h"

#include <QLabel>

TaskPictureTile::TaskPictureTile(Father_Table_Flow_FastReload* table)
    : Father_Table_Flow_FastReload_Row(table) {}

void TaskPictureTile::LoadHeadPic(const QString& picture) {
    UtilityLoopDownloader* started = TaskPictures::Show(pictureLabel, picture, this);
    if (!started)
        return;
    downloader = started;
    connect(downloader, &ModelPicLoopDownloader::Signal_one_pic_download_finished, this,
            &TaskPictureTile::Slot_head_pic_loaded);
}

void TaskPictureTile::Slot_head_pic_loaded(QString file) {
    TaskPictures::ShowFile(pictureLabel, file);
    OnHeadPicLoaded();
    if (downloader) {
        // Deleted later because this slot may be running inside the downloader's own signal.
        downloader->deleteLater();
        downloader = nullptr;
    }
}

void TaskPictureTile::MouseInLook() {
    Father_Table_Flow_FastReload_Row::MouseInLook();
    if (hoverPart && !selected && inputEnabled && !(owner && owner->IsBuilding()))
        hoverPart->show();
}

void TaskPictureTile::MouseOutLook() {
    Father_Table_Flow_FastReload_Row::MouseOutLook();
    if (hoverPart && !selected)
        hoverPart->hide();
}
