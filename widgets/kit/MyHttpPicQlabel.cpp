#include "MyHttpPicQlabel.h"
#include "FileUtility.h"
#include "LogWriter.h"
#include "UiHelpers.h"
#include "UtilityLoopDownloaderRole.h"
#include "ZB_Stting.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {
const int kWorkers = 1;
const int kTimeoutSeconds = 130;
} // namespace

MyHttpPicQlabel::MyHttpPicQlabel(QWidget* parent) : Clickable_QLabel(parent), m_owner(parent) {}

MyHttpPicQlabel::~MyHttpPicQlabel() {
    releaseDownloader();
}

void MyHttpPicQlabel::SetMasked(bool masked) {
    m_masked = masked;
}

void MyHttpPicQlabel::SetDefaultPicture(const QString& path) {
    m_defaultPicture = path;
}

void MyHttpPicQlabel::showPicture(const QString& path) {
    if (SetLabelPictureCropped(this, width(), height(), path, m_masked) && isHidden())
        show();
}

void MyHttpPicQlabel::SetPictureUrl(const QString& url) {
    if (!m_defaultPicture.isEmpty())
        SetLabelPictureCropped(this, width(), height(), m_defaultPicture, m_masked);
    // Whatever an earlier address still fetches must not replace this one's picture.
    releaseDownloader();

    const ZB_Stting paths;
    const QString path = LocalPathOfUrl(paths.imagesDir, url);
    if (path.isEmpty())
        return; // no file of the picture folder stands for this address
    if (QFileInfo(path).isFile()) {
        showPicture(path);
        emit signal_http_pic_loaded(path);
        return;
    }

    m_downloader = UtilityLoopDownloaderRole::Create(paths.tempImagesDir, paths.imagesDir, true, kWorkers,
                                                     kTimeoutSeconds);
    if (!m_downloader) {
        LogWriter::Instance()->Write(QStringLiteral("MyHttpPicQlabel::SetPictureUrl: no loop downloader"), 2);
        return;
    }
    // The downloader's signal is only known by name: it lives in the transfer library.
    connect(m_downloader->Notifier(), SIGNAL(Signal_one_pic_download_finished(QString)), this,
            SLOT(Slot_http_pic_loaded(QString)));
    if (!m_downloader->AddTaskWithUrl(1, url, true))
        releaseDownloader();
}

void MyHttpPicQlabel::Slot_http_pic_loaded(QString path) {
    // Each downloader serves one address; an arrival from a released one is stale.
    if (sender() && (!m_downloader || sender() != m_downloader->Notifier()))
        return;
    showPicture(path);
    releaseDownloader();
    emit signal_http_pic_loaded(path);
}

void MyHttpPicQlabel::releaseDownloader() {
    if (!m_downloader)
        return;
    UtilityLoopDownloaderRole* downloader = m_downloader;
    m_downloader = nullptr;
    if (QObject* notifier = downloader->Notifier())
        disconnect(notifier, nullptr, this, nullptr);
    // Its own signal may be what brought us here: delete it once that emit has returned.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [downloader] { delete downloader; }, Qt::QueuedConnection);
}
