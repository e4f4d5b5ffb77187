/*
 * Shows a component's picture in a framed square above a fixed caption. The view remembers the
 * last path it was given, so a later call without a path can try the same file again, and it falls
 * back to a built-in picture when the file cannot be shown.
 */
#include "MainPageTasksComponent_ImageView.h"

#include "AlbumResources.h"
#include "UiHelpers.h"

#include <QGridLayout>
#include <QLabel>

namespace {

const QString kDefaultPicture = QStringLiteral(":images/kiv/tasks/bg_component_default.png");

} // namespace

MainPageTasksComponent_ImageView::MainPageTasksComponent_ImageView(QWidget* parent) : QWidget(parent) {
    InitAlbumImages();
    InitThisUI();
}

void MainPageTasksComponent_ImageView::InitThisUI() {
    // The height is the 128-pixel picture plus the 28-pixel caption, so a change to either label's
    // size has to be made here too.
    setFixedSize(128, 156);
    layout = new QGridLayout(this);
    ZeroGridLayoutSpacing(layout);
    layout->setRowStretch(0, 1);
    layout->setRowMinimumHeight(1, 28);
    pictureLabel = new QLabel(this);
    pictureLabel->setObjectName(QStringLiteral("pictureLabel"));
    pictureLabel->setFixedSize(128, 128);
    pictureLabel->setStyleSheet(QStringLiteral("border:1px solid rgb(219,219,219);"));
    // Gives the label a picture before the first SetImage call.
    SetLabelPictureCropped(pictureLabel, 128, 128, kDefaultPicture, false);
    captionLabel = new QLabel(QStringLiteral("本地文件"), this);
    captionLabel->setObjectName(QStringLiteral("captionLabel"));
    captionLabel->setFixedSize(128, 28);
    captionLabel->setAlignment(Qt::AlignCenter);
    layout->addWidget(pictureLabel, 0, 0);
    layout->addWidget(captionLabel, 1, 0);
}

void MainPageTasksComponent_ImageView::SetImage(const QString& path) {
    // An empty path means reading the remembered file again, not clearing the picture;
    // slot_reload_component_pic relies on this.
    if (!path.isEmpty())
        imagePath = path;
    // Until the component's own picture is on disk the default one shows, never the last component's.
    if (!SetLabelPictureCropped(pictureLabel, 128, 128, imagePath, false))
        SetLabelPictureCropped(pictureLabel, 128, 128, kDefaultPicture, false);
}
