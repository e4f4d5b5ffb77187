#include "SkpFileLoopDownloader.h"
#include "EndpointConstants.h"
#include "LocalStoreDataDriver.h"
#include "LogWriter.h"
#include "UserSetting_DataDriver.h"

SkpFileLoopDownloader::SkpFileLoopDownloader(int workers) : PicLoopDownLoader(workers) {}

void SkpFileLoopDownloader::LoadDownloadDir() {
    QString dir = UserSetting_DataDriver::Instance()->GetModelDownloadDir();
    if (!dir.isEmpty() && !dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    targetRoot = dir;
}

bool SkpFileLoopDownloader::FetchIds(QList<int>& ids) {
    ids.clear();
    return false;
}

QString SkpFileLoopDownloader::UrlOfId(int id) {
    QString file;
    LocalStoreDataDriver::Instance()->GetModelSkpFile(id, file);
    // Without a stored file there is nothing to fetch: the bare host would only fail later.
    return file.isEmpty() ? QString() : QString::fromStdString(URL_STATIC) + file;
}

void SkpFileLoopDownloader::OnSucceeded(int id) {
    LocalStoreDataDriver::Instance()->SetModelSkpFileLoaded(id);
    emit Signal_one_file_download_finished(id, true);
}

void SkpFileLoopDownloader::OnFailed(int id) {
    LogWriter::Instance()->Write(QStringLiteral("SkpFileLoopDownloader下载失败：_id=%1").arg(id), 1);
    emit Signal_one_file_download_finished(id, false);
}

void SkpFileLoopDownloader::EmitFinished(QString path) {
    Q_UNUSED(path);
}

void SkpFileLoopDownloader::PrepareTargetDir() {
    LoadDownloadDir();
}

qint64 SkpFileLoopDownloader::MaxBytesOfUrl(const QString& url) {
    Q_UNUSED(url);
    // Nothing tells a model file's size before its answer: a length the answer announces past this limit
    // ends it at once, one without a length at the limit.
    return ModelFileLimit(0, UserSetting_DataDriver::Instance()->GetModelDownloadDir());
}
