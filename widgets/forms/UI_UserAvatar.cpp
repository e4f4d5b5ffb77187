#include "UI_UserAvatar.h"

#include "EndpointConstants.h"
#include "FileUtility.h"
#include "LogWriter.h"
#include "My_button.h"
#include "UiHelpers.h"
#include "UtilityLoopDownloaderRole.h"
#include "ZB_Stting.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QRegion>
#include <QUrl>

namespace {
const int kWorkers = 1;
const int kTimeoutSeconds = 130;
const int kTaskId = 1;
} // namespace

UI_UserAvatar::UI_UserAvatar(QWidget* parent)
    : QWidget(parent), defaultPicture(QStringLiteral(":images/kiv/mini/bg_default_avatar.png")),
      ringPicture(QStringLiteral(":images/kiv/mini/bg_avatar_circle.png")) {
    Build();
    // The mini window's ring is round and clear outside: the light background keeps within it, so the
    // avatar does not sit on a light square on the dark column.
    setMask(QRegion(rect(), QRegion::Ellipse));
}

UI_UserAvatar::UI_UserAvatar(int width, int height, QWidget* parent, QString ring, QString defaultPic)
    : QWidget(parent), avatarWidth(width), avatarHeight(height), defaultPicture(defaultPic),
      ringPicture(ring) {
    Build();
}

UI_UserAvatar::~UI_UserAvatar() {
    ReleaseDownloader();
}

void UI_UserAvatar::Build() {
    InitWidgetImages();
    setFixedSize(avatarWidth, avatarHeight);
    SetBackgroundColor(this, 253, 253, 253, 0);
    pictureLabel = new QLabel(this);
    pictureLabel->setObjectName(QStringLiteral("pictureLabel"));
    pictureLabel->setFixedSize(avatarWidth, avatarHeight);
    ringButton = new My_button(1, this);
    ringButton->setObjectName(QStringLiteral("ringButton"));
    ringButton->setFixedSize(avatarWidth, avatarHeight);
    layout = new QGridLayout(this);
    ZeroGridLayoutSpacing(layout);
    layout->addWidget(pictureLabel, 0, 0, Qt::AlignCenter);
    ringButton->move(0, 0);
    ringButton->raise();
    connect(ringButton, &My_button::clicked, this, &UI_UserAvatar::Slot_clicked_head_pic);
}

void UI_UserAvatar::ShowRing() {
    if (!ringPicture.isEmpty())
        ringButton->SetImageFile(ringPicture);
}

void UI_UserAvatar::ShowDefault() {
    // The label's own picture would be drawn over the default background: a logged-out user's picture must
    // go.
    pictureLabel->clear();
    SetBackgroundImage(pictureLabel, defaultPicture, 0, true);
}

void UI_UserAvatar::SetHeadPic(QString url) {
    ShowRing();
    // Whatever an earlier address still fetches must not replace this one's picture.
    ReleaseDownloader();
    if (url.isEmpty()) {
        ShowDefault();
        return;
    }
    const QString domain = QString::fromStdString(EndpointConstants::ServiceDomain());
    if (domain.isEmpty() || !url.contains(domain, Qt::CaseInsensitive))
        url = QString::fromStdString(URL_STATIC) +
              (url.startsWith(QLatin1Char('/')) ? url : QLatin1Char('/') + url);

    const ZB_Stting paths;
    const QString cached = LocalPathOfUrl(paths.headImageDir, url);
    if (!cached.isEmpty() && QFileInfo(cached).isFile()) {
        SetLabelPicture(pictureLabel, avatarWidth, avatarHeight, cached, false);
        return;
    }
    ShowDefault();
    if (cached.isEmpty())
        return; // an address that would lead out of the folder is never fetched
    // Nothing else makes the head-picture folders; a download into a missing one would only fail.
    const QString temporary = paths.headImageDir + QStringLiteral("tmp/");
    QDir().mkpath(temporary);
    downloader =
        UtilityLoopDownloaderRole::Create(temporary, paths.headImageDir, true, kWorkers, kTimeoutSeconds);
    if (!downloader) {
        LogWriter::Instance()->Write(QStringLiteral("UI_UserAvatar::SetHeadPic: no loop downloader"), 2);
        return;
    }
    // The downloader's signal is only known by name: it lives in the transfer library.
    connect(downloader->Notifier(), SIGNAL(Signal_one_pic_download_finished(QString)), this,
            SLOT(Slot_head_pic_loaded(QString)));
    if (!downloader->AddTaskWithUrl(kTaskId, url, true))
        ReleaseDownloader();
}

void UI_UserAvatar::ClearHeadPic() {
    SetHeadPic(QString());
}

void UI_UserAvatar::Slot_head_pic_loaded(QString path) {
    // An arrival from a downloader released for a later address is stale.
    if (sender() && (!downloader || sender() != downloader->Notifier()))
        return;
    SetLabelPicture(pictureLabel, avatarWidth, avatarHeight, path, false);
    ReleaseDownloader();
}

void UI_UserAvatar::Slot_clicked_head_pic() {
    emit Signal_head_pic_clicked();
}

void UI_UserAvatar::ReleaseDownloader() {
    UtilityLoopDownloaderRole* released = downloader;
    downloader = nullptr;
    UtilityLoopDownloaderRole::ReleaseLater(released, this);
}
