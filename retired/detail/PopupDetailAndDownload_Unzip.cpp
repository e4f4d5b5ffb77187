// Unpacking the 3ds Max archive of a finished download.
#include "PopupDetailAndDownload.h"

#include "Cache_DataDriver.h"
#include "EndpointConstants.h"
#include "LogWriter.h"
#include "UiDownloadItem.h"
#include "UiDriverManager.h"
#include "UnpackFolder.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QMutexLocker>
#include <QPointer>

#include <boost/thread/thread.hpp>

// A finished file first refreshes the popup if it shows that model, whatever the file type. Only
// type 2 goes on to unpacking, which runs even when another model is on show or the popup is
// hidden.
void PopupDetailAndDownload::StartUnzip(int id, int fileType) {
    if (id == currentModelId && isVisible())
        SetItem(id);
    if (fileType != 2)
        return;
    // The archive of the model whose download finished, which need not be the model on show.
    const ShowItemDataModel finished = Cache_DataDriver::Instance()->GetShowItem(id);
    const QString path = UiDriverManager::Instance()->GetItemLocalPath(finished.GetMaxFile());
    qDebug() << "开始解压缩";
    // Announced before the worker starts; FinishUnzip later emits the matching true, whether or
    // not the unpacking worked.
    emit signal_unzip_status_changed(id, false);
    StartUnzipThread(id, path);
}

// The worker calls only the static UnzipWorker and carries copies of the id and path, so it can
// outlive the popup. The QPointer becomes null if the popup is destroyed, and the result is then
// dropped.
void PopupDetailAndDownload::StartUnzipThread(int id, QString path) {
    QPointer<PopupDetailAndDownload> popup(this);
    boost::thread worker([popup, id, path] {
        const bool ok = UnzipWorker(id, path);
        // The popup is reached on the GUI thread only, and only while it exists.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [popup, id, ok] {
                if (popup)
                    popup->FinishUnzip(id, ok);
            },
            Qt::QueuedConnection);
    });
    worker.detach();
}

// Runs on the worker thread, so it must not touch widgets. The suffix test ignores case:
// "chair.ZIP" counts as zip, while "chair.max" returns true and raises no warning.
bool PopupDetailAndDownload::UnzipWorker(int id, QString path) {
    const QFileInfo archive(path);
    if (path.isEmpty() || !archive.isFile())
        return true;
    const QString suffix = archive.suffix().toLower();
    if (suffix != QLatin1String("zip") && suffix != QLatin1String("3vq"))
        return true;
    const QString folder = UnpackFolder::Of(path);
    if (folder.isEmpty())
        return false;
    if (suffix == QLatin1String("zip")) {
        if (UnpackFolder::ExtractZip(path, folder))
            return true;
        // What a failed zip left in the folder is removed before the failure is logged.
        UnpackFolder::RemoveFolder(folder);
    } else if (UnpackFolder::Extract7z(path, folder, QString::fromStdString(ARCHIVE_PASSWORD))) {
        return true;
    }
    LogWriter::Instance()->Write(
        QStringLiteral("PopupDetailAndDownload::UnzipWorker: %1 of model %2 did not unpack")
            .arg(path)
            .arg(id),
        2);
    return false;
}

void PopupDetailAndDownload::FinishUnzip(int id, bool ok) {
    emit signal_unzip_status_changed(id, true);
    if (!ok)
        slot_show_warning(QStringLiteral("模型文件解压缩失败,请重新下载。"));
}

// The tile belongs to the model on show, so another model's progress changes only the list. A done
// of false shows the note and blocks dragging.
void PopupDetailAndDownload::slot_unzip_status_changed(int modelId, bool done) {
    if (modelId == currentModelId)
        maxItem->SetUnzipLabelHidden(done);
    QMutexLocker lock(&unzippingMutex);
    if (done)
        unzippingIds.removeAll(modelId);
    else
        unzippingIds.append(modelId);
}
